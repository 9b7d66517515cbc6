// Accepting, cancelling and closing the window.
#include "dialog.h"
#include "shared.h"
#include "pyl/frame.h"
#include "pyl/handled.h"

#include <optional>

namespace ventana {

using pyl::Object;
using pyl::attr;
using pyl::call;

namespace {


// The helpers that do not take `fn` add no traceback entry: the method that
// calls one adds its own at that line (PYL_TRY). follow_up adds the entries
// of its own lines (PYL_PASS).

// a != None, as an `if` takes it, at the place of the statement.
pyl::Truth not_none(const pyl::Place& at, PyObject* value) { return pyl::compare(at, value, Py_None, Py_NE); }

// wx.MessageBox(message, _C(u"Aviso")), or with our own text
// wx.MessageBox(_C(text), _C(u"Aviso")): a modal warning; the window stays
// open. wx.MessageBox is read before the texts are made, as Python reads a
// callee before its arguments.
Object warn(const pyl::Function& fn, PyObject* message) {
  PYL_LET_PASS(box, wx(fn, PYL_NAME("MessageBox")));
  PYL_LET_PASS(caption, translated(fn, PYL_TEXT(u8"Aviso")));
  return call(box.get(), {message, caption.get()});
}

Object warn_translated(const pyl::Function& fn, PyObject* text) {
  PYL_LET_PASS(box, wx(fn, PYL_NAME("MessageBox")));
  PYL_LET_PASS(message, translated(fn, text));
  PYL_LET_PASS(caption, translated(fn, PYL_TEXT(u8"Aviso")));
  return call(box.get(), {message.get(), caption.get()});
}

// o.<a>.<b>...(): each step read now.
Object call_path(PyObject* o, std::initializer_list<PyObject*> path) {
  Object target = pyl::borrow(o);
  for (PyObject* name : path) PYL_PASS(target = attr(target.get(), name));
  return call(target.get());
}

Object close_with_none(PyObject* self) { return pyl::call_method(self, PYL_NAME("OnCloseWindow"), {Py_None}); }

// A warning for each refusal, as handed to _C.
const char kEmptyAlternative[] = u8"Indique un nombre para la alternativa";
const char kEmptySet[] = u8"Indique un nombre para el conjunto de medidas de mejora";
const char kTakenSet[] =
    u8"Revise el nombre del conjunto de mejoras definido ya que ya existe un conjunto de medidas de mejora con el mismo nombre";
const char kTakenAlternative[] =
    u8"Revise el nombre de la alternativa definida ya que ya existe una alternativa con el mismo nombre";

// self.<attribute> == <name>, as an `if` takes it, at the place of the
// statement: the attribute, then the global name (True and False are names
// in 2.7).
pyl::Truth attribute_equals(const pyl::Function& fn, const pyl::Place& at, PyObject* self, PyObject* attribute,
                            PyObject* name) {
  PYL_LET_PASS(current, attr(self, attribute));
  PYL_LET_PASS(value, global(fn, name));
  return pyl::compare(at, current.get(), value.get(), Py_EQ);
}

// self.esProyecto == <project> and self.aplicandoProyecto == <applying>,
// as an `elif` takes it: one statement, one place for both comparisons.
pyl::Truth project_flags(const pyl::Function& fn, const pyl::Place& at, PyObject* self, PyObject* project,
                         PyObject* applying) {
  PYL_LET_PASS(from_project, attribute_equals(fn, at, self, PYL_NAME("esProyecto"), project));
  if (!from_project) return from_project;
  return attribute_equals(fn, at, self, PYL_NAME("aplicandoProyecto"), applying);
}

// vg.alternativa.<method>()
Object on_alternative(const pyl::Function& fn, PyObject* method) {
  return call_path(global(fn, PYL_NAME("vg")).get(), {PYL_NAME("alternativa"), method});
}

// What follows a new alternative, chosen by how the window was opened.
bool follow_up(const pyl::Function& fn, PyObject* self) {
  PYL_LET(proyecto, attr(self, PYL_NAME("esProyecto")));
  PYL_LET(from_project, pyl::truth(proyecto.get()));
  if (!from_project) {
    PYL_TRY(call_path(self, {PYL_NAME("parent"), PYL_NAME("cargarWizardConjuntoOAlternativa")}));
    return true;
  }
  PYL_LET(applied, project_flags(fn, PYL_HERE, self, PYL_NAME("True"), PYL_NAME("True")));
  if (applied) {
    PYL_TRY(on_alternative(fn, PYL_NAME("crearAlternativaDesdeCasoBase")));
    PYL_TRY(on_alternative(fn, PYL_NAME("calculoCalificacion")));
    PYL_TRY(call_path(global(fn, PYL_NAME("vg")).get(), {PYL_NAME("alternativaCopia"), PYL_NAME("aplicarACasoBase")}));
    PYL_TRY(call(global(fn, PYL_NAME("actualizarPanelesAlternativas")).get()));
    PYL_TRY(call(global(fn, PYL_NAME("cargarAlternativasBorvik")).get()));
    std::optional<pyl::Handled> swallowed;
    // Not every opening window can close its screen; whatever goes wrong
    // here is of no consequence to the new alternative. Handled until the
    // method returns, with its entry at this line.
    if (pyl::failed(call_path(self, {PYL_NAME("parent"), PYL_NAME("funcionCerrarPantalla")}))) swallowed.emplace(PYL_HERE);
    PYL_TRY(pyl::set_attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("alternativaCopia"), Py_None));
    return true;
  }
  PYL_LET(listed, project_flags(fn, PYL_HERE, self, PYL_NAME("True"), PYL_NAME("False")));
  if (listed) {
    PYL_TRY(on_alternative(fn, PYL_NAME("crearAlternativaDesdeCasoBase")));
    PYL_TRY(on_alternative(fn, PYL_NAME("calculoCalificacion")));
    PYL_TRY(call_path(self, {PYL_NAME("parent"), PYL_NAME("panelCuerpo"), PYL_NAME("OnCargarListadoAlternativas")}));
  }
  return true;
}

// def OnAceptar(self, event); its frames show the line of its first
// statement, as do the others'.
constexpr int kAcceptLine = __LINE__ + 5;
Object on_aceptar(const pyl::Function& fn, PyObject* const* a) {
  PyObject* self = a[0];

  // The name as typed: what is checked and assigned.
  PYL_LET(box, attr(self, PYL_NAME("nombreCuadro")));
  PYL_LET(get_value, attr(box.get(), PYL_NAME("GetValue")));
  PYL_LET(nombreCuadro, call(get_value.get()));

  // The box's own validation, with the message it is to give.
  PYL_LET(alternative, alternative_mode(fn));
  PYL_TRY(box = attr(self, PYL_NAME("nombreCuadro")));
  PYL_TRY(get_value = attr(box.get(), PYL_NAME("GetValue")));
  Object message;
  if (alternative)
    PYL_TRY(message = translated(fn, PYL_TEXT(kEmptyAlternative)));
  else
    PYL_TRY(message = translated(fn, PYL_TEXT(kEmptySet)));
  PYL_LET(aux, call(get_value.get(), {}, {{PYL_NAME("mensajeError"), message.get()}}));
  PYL_TRY(box = attr(self, PYL_NAME("nombreCuadro")));
  PYL_LET(error_message, attr(box.get(), PYL_NAME("mensajeError")));
  PYL_LET(refused, not_none(PYL_HERE, error_message.get()));
  if (refused) {
    PYL_TRY(warn(fn, aux.get()));
    return pyl::none();
  }

  PYL_LET(check, global(fn, PYL_NAME("OnComprobarNombresConjuntosOAlternativas")));
  PYL_LET(listado, attr(self, PYL_NAME("listadoObjetos")));
  PYL_TRY(aux = call(check.get(), {listado.get(), nombreCuadro.get()}));

  PYL_TRY(alternative = alternative_mode(fn));
  if (!alternative) {
    PYL_LET(set, attr(self, PYL_NAME("conjuntoOAlternativa")));
    PYL_LET(current, attr(set.get(), PYL_NAME("nombre")));
    PYL_LET(renamed, pyl::compare(PYL_HERE, nombreCuadro.get(), current.get(), Py_NE));
    if (renamed) {
      PYL_LET(taken, not_none(PYL_HERE, aux.get()));
      if (taken) {
        PYL_TRY(warn_translated(fn, PYL_TEXT(kTakenSet)));
        return pyl::none();
      }
      PYL_TRY(pyl::set_attr(attr(self, PYL_NAME("conjuntoOAlternativa")).get(), PYL_NAME("nombre"), nombreCuadro.get()));
      PYL_TRY(close_with_none(self));
      PYL_TRY(call_path(self, {PYL_NAME("parent"), PYL_NAME("cargarWizardConjuntoOAlternativa")}));
    } else {
      // The set keeps its own name, even if the check counts it as taken.
      PYL_TRY(close_with_none(self));
    }
    return pyl::none();
  }

  PYL_LET(taken, not_none(PYL_HERE, aux.get()));
  if (taken) {
    PYL_TRY(alternative = alternative_mode(fn));
    if (alternative) PYL_TRY(warn_translated(fn, PYL_TEXT(kTakenAlternative)));
    return pyl::none();
  }
  PYL_LET(alternativa_class, global(fn, PYL_NAME("Alternativa")));
  PYL_LET(alternativa, call(alternativa_class.get()));
  PYL_TRY(pyl::set_attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("alternativa"), alternativa.get()));
  {
    PYL_LET(proyecto, attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("proyecto")));
    PYL_LET(target, attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("alternativa")));
    PYL_TRY(pyl::set_attr(target.get(), PYL_NAME("proyecto"), proyecto.get()));
  }
  {
    PYL_LET(target, attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("alternativa")));
    PYL_TRY(pyl::set_attr(target.get(), PYL_NAME("nombre"), nombreCuadro.get()));
  }
  PYL_TRY(close_with_none(self));
  PYL_PASS(follow_up(fn, self));
  return pyl::none();
}

constexpr int kCloseLine = __LINE__ + 4;
Object on_close_window(const pyl::Function& fn, PyObject* const* a) {
  PyObject* self = a[0];
  // Each method read before its argument, the name False or True.
  PYL_LET(release, attr(self, PYL_NAME("MakeModal")));
  PYL_LET(off, global(fn, PYL_NAME("False")));
  PYL_TRY(call(release.get(), {off.get()}));  // self.MakeModal(False)
  PYL_TRY(pyl::call_method(self, PYL_NAME("Destroy")));
  PYL_LET(parent, attr(self, PYL_NAME("parent")));
  PYL_LET(take, attr(parent.get(), PYL_NAME("MakeModal")));
  PYL_LET(on, global(fn, PYL_NAME("True")));
  PYL_TRY(call(take.get(), {on.get()}));  // self.parent.MakeModal(True)
  return pyl::none();
}

constexpr int kCancelLine = __LINE__ + 2;
Object on_cancelar(const pyl::Function& fn, PyObject* const* a) {
  PYL_TRY(close_with_none(a[0]));
  return pyl::none();
}

}  // namespace

const pyl::MethodDef kOnCloseWindow{"OnCloseWindow", on_close_window, kCloseLine, {"self", "event"}};
const pyl::MethodDef kOnAceptar{"OnAceptar", on_aceptar, kAcceptLine, {"self", "event"}};
const pyl::MethodDef kOnCancelar{"OnCancelar", on_cancelar, kCancelLine, {"self", "event"}};

}  // namespace ventana
