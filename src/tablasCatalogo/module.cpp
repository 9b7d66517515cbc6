// pyx.Quimbra.tablasCatalogo: the equipment catalogue, a model of the
// application's model library for each catalogue table.
#include "builder.h"
#include "declarations.h"
#include "pyl/module.h"

namespace catalogue {

namespace {

// The docstring the module is created with; it is passed to kModule below as the module's
// documentation.
const char kDoc[] = "\nCreated on 24 mar 2026\n\nCatalogo de equipos: fabricantes, calderas, bombas de calor,\nventilacion, sistemas hibridos y solar termica.\n";

// Each statement takes its source line from __LINE__, so a failing import is reported at the line
// where it sits.
const pyl::Import kImports[] = {
    {__LINE__, "os", {}, nullptr},
    {__LINE__, "Quimbra.librerias.miDjangoModel_v124.models",
     {"Model", "Manager", "ForeignKey", "CharField", "FloatField", "BooleanField"}, nullptr},
    {__LINE__, "Quimbra.leerDatosFijos", {"rutaBD", "fabricante"}, nullptr},
};

// Runs the module body in source order: every import, then every class in kClasses order; the
// first step that fails returns false, and nothing after it runs.
bool body(pyl::Module& m) {
  for (const pyl::Import& statement : kImports)
    if (!pyl::run_import(m, statement)) return false;
  for (size_t i = 0; i < kClassCount; ++i)
    if (!define_class(m, kClasses[i])) return false;
  return true;
}

const pyl::ModuleDef kModule{"tablasCatalogo", "pyx.Quimbra.tablasCatalogo", "Quimbra\\tablasCatalogo", kDoc, body};

}  // namespace

}  // namespace catalogue

// The module's init function only hands kModule to pyl::initialise, which runs body.
PYL_INIT_FUNCTION(tablasCatalogo) { pyl::initialise(catalogue::kModule); }
