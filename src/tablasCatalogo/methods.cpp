#include "methods.h"

#include "pyl/dict_table.h"
#include "pyl/frame.h"
#include "pyl/ops.h"
#include "pyl/initialiser.h"
#include "pyl/method_def.h"

namespace catalogue {

using pyl::Object;

namespace {

// A method's steps fail as the C API does (pyl/error.h). PYL_TRY and
// PYL_LET add the method's traceback entry at the line of the step that
// failed; the helpers that take `fn` and add the entry of their own line
// are passed on with PYL_PASS, as are the helpers that add none (their
// caller's PYL_TRY adds it at the line that called them).

// super(<own class>, self).<name>: `super`, then the class, looked up by
// their names now, as the method's source names them. Adds no entry.
Object from_base(const pyl::Function& fn, PyObject* self, PyObject* name) {
  Object super = pyl::global(fn.globals, PYL_NAME("super"));
  if (!super) return super;
  return pyl::super_attr(super.get(), pyl::global(fn.globals, fn.owner).get(), self, name);
}

// valor = kwargs.get("fabricante"); when it is true,
// kwargs["fabricante"] = Fabricante.objects.get(id=int(valor)).
bool resolve_manufacturer(const pyl::Function& fn, pyl::Keywords& kwargs) {
  Object given;
  PYL_TRY(kwargs.get(PYL_NAME("fabricante"), &given));
  if (!given) return true;
  PYL_LET(given_is_true, pyl::truth(given.get()));
  if (!given_is_true) return true;
  PYL_LET(int_type, pyl::global(fn.globals, PYL_NAME("int")));
  PYL_LET(id, pyl::to_int(int_type.get(), given.get()));  // int(valor): what PyInt_Type makes of it
  PYL_LET(manager, pyl::attr(pyl::global(fn.globals, PYL_NAME("Fabricante")).get(), PYL_NAME("objects")));
  PYL_LET(manufacturer, pyl::call_method(manager.get(), PYL_NAME("get"), {}, {{PYL_NAME("id"), id.get()}}));
  PYL_TRY(kwargs.set(PYL_NAME("fabricante"), manufacturer.get()));
  return true;
}

// True or False as the source reads them: names in 2.7, looked up where
// they are used. Adds no entry.
Object flag(const pyl::Function& fn, bool on) {
  return pyl::global(fn.globals, on ? PYL_NAME("True") : PYL_NAME("False"));
}

// valor == '1' or valor == True, as the `if` takes it: one statement, one
// place for both comparisons, True read by its name between them. Adds no
// entry.
pyl::Truth one_or_true(const pyl::Function& fn, const pyl::Place& at, PyObject* value) {
  pyl::Truth is_one = pyl::equals(at, value, PYL_NAME("1"));
  if (is_one.failed() || is_one) return is_one;
  PYL_LET_PASS(true_, flag(fn, true));
  return pyl::equals(at, value, true_.get());
}

// A heat pump's flags arrive as stored text or as booleans: "1" or True
// is True, anything else False. Every flag must be given.
bool convert_heat_pump_flags(const pyl::Function& fn, pyl::Keywords& kwargs) {
  for (PyObject* key : {PYL_NAME("esBdCDomestica"), PYL_NAME("esBdCTerciario"), PYL_NAME("depositoIntegrado")}) {
    PYL_LET(value, kwargs.item(key));
    PYL_LET(on, one_or_true(fn, PYL_HERE, value.get()));
    PYL_LET(stored, flag(fn, static_cast<bool>(on)));
    PYL_TRY(kwargs.set(key, stored.get()));
  }
  return true;
}

// A ventilation unit's by-pass flag is True only when it reads "1".
bool convert_ventilation_flag(const pyl::Function& fn, pyl::Keywords& kwargs) {
  PYL_LET(value, kwargs.item(PYL_NAME("controlByPass")));
  PYL_LET(on, pyl::equals(PYL_HERE, value.get(), PYL_NAME("1")));
  PYL_LET(stored, flag(fn, static_cast<bool>(on)));
  PYL_TRY(kwargs.set(PYL_NAME("controlByPass"), stored.get()));
  return true;
}

using Conversion = bool (*)(const pyl::Function& fn, pyl::Keywords& kwargs);

// def __init__(self, **kwargs) of the equipment models; its frames show
// the line of its first statement.
constexpr int kEquipmentInitLine = __LINE__ + 2;
Object equipment_init(const pyl::Function& fn, PyObject* self, pyl::Keywords& kwargs, Conversion convert) {
  if (!kwargs.empty()) {
    PYL_PASS(resolve_manufacturer(fn, kwargs));
    if (convert) PYL_PASS(convert(fn, kwargs));
  }
  PYL_TRY(pyl::base_init(fn, self, kwargs));
  return pyl::none();
}

Object equipo_init(const pyl::Function& fn, PyObject* self, PyObject* const*, pyl::Keywords& kwargs) {
  return equipment_init(fn, self, kwargs, nullptr);
}

Object bdc_init(const pyl::Function& fn, PyObject* self, PyObject* const*, pyl::Keywords& kwargs) {
  return equipment_init(fn, self, kwargs, convert_heat_pump_flags);
}

Object ventilacion_init(const pyl::Function& fn, PyObject* self, PyObject* const*, pyl::Keywords& kwargs) {
  return equipment_init(fn, self, kwargs, convert_ventilation_flag);
}

// def __init__(self, **kwargs) of Fabricante
constexpr int kFabricanteInitLine = __LINE__ + 2;
Object fabricante_init(const pyl::Function& fn, PyObject* self, PyObject* const*, pyl::Keywords& kwargs) {
  if (!kwargs.empty()) {
    PYL_LET(has_image, kwargs.contains(PYL_NAME("imagen")));
    if (has_image) {
      PYL_LET(os_path, pyl::attr(pyl::global(fn.globals, PYL_NAME("os")).get(), PYL_NAME("path")));
      PYL_LET(basename, pyl::attr(os_path.get(), PYL_NAME("basename")));
      PYL_LET(reduced, pyl::call(basename.get(), {kwargs.item(PYL_NAME("imagen")).get()}));
      PYL_TRY(kwargs.set(PYL_NAME("imagen"), reduced.get()));
    }
  }
  PYL_TRY(pyl::base_init(fn, self, kwargs));
  return pyl::none();
}

// def __init__(self, args={}, **kwargs) of VersionActual: a true `args`
// takes the place of the keywords (`kwargs = args`), handed on with `**`.
constexpr int kVersionInitLine = __LINE__ + 2;
Object version_init(const pyl::Function& fn, PyObject* self, PyObject* const* parameters, pyl::Keywords& kwargs) {
  PyObject* args = parameters[0];
  PYL_LET(mapping_given, pyl::truth(args));
  if (mapping_given) {
    pyl::rebind_kwargs(fn, kwargs, args);
    PYL_TRY(pyl::base_init_with(fn, self, args));
  } else {
    PYL_TRY(pyl::base_init(fn, self, kwargs));
  }
  return pyl::none();
}

// def __unicode__(self): return u"%s" % self.<attribute>
constexpr int kUnicodeLine = __LINE__ + 2;
Object display(const pyl::Function& fn, PyObject* self, PyObject* attribute) {
  PYL_LET(value, pyl::attr(self, attribute));
  PYL_LET(shown, pyl::format_s(PYL_HERE, value.get()));  // the unicode remainder u"%s" % value
  return shown;
}

Object fabricante_unicode(const pyl::Function& fn, PyObject* const* parameters) {
  return display(fn, parameters[0], PYL_NAME("nombre"));
}

Object equipo_unicode(const pyl::Function& fn, PyObject* const* parameters) {
  return display(fn, parameters[0], PYL_NAME("nombreEquipo"));
}

// The library's row for this instance, with the instance's id set on it.
// Adds no entry.
Object row_with_id(const pyl::Function& fn, PyObject* self) {
  PYL_LET_PASS(diccionario, from_base(fn, self, PYL_NAME("diccionarioTablaSqlite")));
  PYL_PASS(pyl::set_item(diccionario.get(), PYL_NAME("id"), pyl::attr(self, PYL_NAME("id")).get()));
  return diccionario;
}

// @property def diccionarioTablaSqlite(self) of Fabricante
constexpr int kFabricanteRowLine = __LINE__ + 2;
Object fabricante_diccionario(const pyl::Function& fn, PyObject* const* parameters) {
  PYL_LET(diccionario, row_with_id(fn, parameters[0]));
  return diccionario;
}

// @property def diccionarioTablaSqlite(self) of the equipment models
constexpr int kEquipmentRowLine = __LINE__ + 2;
Object equipo_diccionario(const pyl::Function& fn, PyObject* const* parameters) {
  PyObject* self = parameters[0];
  PYL_LET(diccionario, row_with_id(fn, self));
  PYL_LET(manufacturer, pyl::attr(self, PYL_NAME("fabricante")));
  PYL_TRY(pyl::set_item(diccionario.get(), PYL_NAME("fabricante"), pyl::attr(manufacturer.get(), PYL_NAME("id")).get()));
  return diccionario;
}

}  // namespace

const pyl::InitialiserDef kVersionInit{version_init, kVersionInitLine, "args"};
const pyl::InitialiserDef kFabricanteInit{fabricante_init, kFabricanteInitLine};
const pyl::MethodDef kFabricanteUnicode{"__unicode__", fabricante_unicode, kUnicodeLine, {"self"}};
const pyl::MethodDef kFabricanteDiccionario{"diccionarioTablaSqlite", fabricante_diccionario, kFabricanteRowLine,
                                            {"self"}};
const pyl::InitialiserDef kEquipoInit{equipo_init, kEquipmentInitLine};
const pyl::InitialiserDef kBdcInit{bdc_init, kEquipmentInitLine};
const pyl::InitialiserDef kVentilacionInit{ventilacion_init, kEquipmentInitLine};
const pyl::MethodDef kEquipoUnicode{"__unicode__", equipo_unicode, kUnicodeLine, {"self"}};
const pyl::MethodDef kEquipoDiccionario{"diccionarioTablaSqlite", equipo_diccionario, kEquipmentRowLine, {"self"}};

}  // namespace catalogue
