// pyx.Quimbra.panelesComunes.ventanaTituloMedidas: the window in which the
// user names a new set of improvement measures or a new alternative.
#include "dialog.h"
#include "pyl/klass.h"
#include "pyl/module.h"
#include "pyl/ops.h"

namespace ventana {

namespace {

using pyl::Object;

constexpr const char* kDotted = "pyx.Quimbra.panelesComunes.ventanaTituloMedidas";

const pyl::Import kImports[] = {
    {__LINE__, "wx", {}, nullptr},
    {__LINE__, "Quimbra.miWx.miFrame", {"MiFrame"}, nullptr},
    {__LINE__, "Quimbra.miWx.miStaticText", {"MiStaticText"}, nullptr},
    {__LINE__, "Quimbra.miWx.miTextCtrl", {"MiTextCtrl"}, nullptr},
    {__LINE__, "Quimbra.miWx.miBitmapButton", {"MiBitmapButton"}, nullptr},
    {__LINE__, "Quimbra.otrasFunciones", {"OnComprobarNombresConjuntosOAlternativas"}, nullptr},
    {__LINE__, "Quimbra.leerDatosFijos", {"DirectorioImagenes"}, nullptr},
    {__LINE__, "os", {}, nullptr},
    {__LINE__, "Quimbra.variablesGlobales", {}, "vg"},
    {__LINE__, "Quimbra.idiomaComplemento", {"_C"}, nullptr},
    {__LINE__, "Quimbra.modelsNuevos", {"Alternativa"}, nullptr},
    {__LINE__, "datetime", {"datetime"}, nullptr},
    {__LINE__, "Quimbra.funcionesRelacionZelqua", {"cargarAlternativasBorvik", "actualizarPanelesAlternativas"}, nullptr},
};

// class DialogCambioNombreProducto(MiFrame), its methods in this order.
const pyl::MethodDef* const kMethods[] = {&kInit, &kInitCtrls, &kOnCloseWindow, &kOnAceptar, &kOnCancelar};
constexpr const char* kClassName = "DialogCambioNombreProducto";

// The class statement, at one line: any failure gets the module's entry there.
bool define_dialog(pyl::Module& m) {
  const int line = __LINE__;
  Object base = m.lookup(PYL_NAME("MiFrame"));
  Object bases = pyl::tuple({base.get()});
  Object ns = pyl::dict();
  // __module__ = __name__, as every class body begins.
  if (!bases || !ns || !pyl::set_item(ns.get(), PYL_NAME("__module__"), m.lookup_in(ns.get(), PYL_NAME("__name__")).get()))
    return m.fail(line);
  for (const pyl::MethodDef* method : kMethods) {
    Object defaults;
    if (method == &kInit) {
      // conjuntoOAlternativa=None, nombre=u'', esProyecto=False, aplicandoProyecto=False:
      // None a constant, False a name the class body reads, once for each.
      Object empty = pyl::text("");
      Object es_proyecto = empty ? m.lookup_in(ns.get(), PYL_NAME("False")) : Object();
      Object aplicando = es_proyecto ? m.lookup_in(ns.get(), PYL_NAME("False")) : Object();
      if (!(defaults = pyl::tuple({Py_None, empty.get(), es_proyecto.get(), aplicando.get()}))) return m.fail(line);
    }
    Object function = pyl::make_method(*method, m.site(), kClassName, defaults.get());
    if (!function || !pyl::set_item(ns.get(), pyl::intern(method->function.name).get(), function.get()))
      return m.fail(line);
  }
  Object created = pyl::make_class(kClassName, bases.get(), ns.get());
  if (!created || !m.bind(PYL_NAME("DialogCambioNombreProducto"), created.get())) return m.fail(line);
  return true;
}

bool body(pyl::Module& m) {
  for (const pyl::Import& statement : kImports)
    if (!pyl::run_import(m, statement)) return false;
  return define_dialog(m);
}

const pyl::ModuleDef kModule{"ventanaTituloMedidas", kDotted, "Quimbra\\panelesComunes\\ventanaTituloMedidas", nullptr,
                             body};

}  // namespace

}  // namespace ventana

PYL_INIT_FUNCTION(ventanaTituloMedidas) { pyl::initialise(ventana::kModule); }
