#include "methods.h"

#include "pyl/ops.h"
#include "pyl/signature.h"

namespace catalogue {

using pyl::Object;

namespace {

const pyl::Signature kInitSignature("__init__", {"self"}, true);           // (self, **kwargs)
const pyl::Signature kVersionSignature("__init__", {"self", "args"}, true);  // (self, args={}, **kwargs)
const pyl::Signature kUnicodeSignature("__unicode__", {"self"}, false);
const pyl::Signature kGetterSignature("diccionarioTablaSqlite", {"self"}, false);

// super(<own class>, self).<name>, the class looked up by its name now, as
// the method's source names it.
Object from_base(const pyl::Function& fn, PyObject* self, PyObject* name, int line = PYL_CALLER_LINE) {
  Object own = pyl::global(fn.globals, fn.owner, line);
  return pyl::super_attr(own.get(), self, name, line);
}

// super(<own class>, self).__init__(**kwargs); the result is dropped.
void base_init(const pyl::Function& fn, PyObject* self, PyObject* kwargs, int line = PYL_CALLER_LINE) {
  Object own = pyl::global(fn.globals, fn.owner, line);
  pyl::super_call(own.get(), self, PYL_NAME("__init__"), kwargs, line);
}

// valor = kwargs.get("fabricante"); when it is true,
// kwargs["fabricante"] = Fabricante.objects.get(id=int(valor)).
void resolve_manufacturer(const pyl::Function& fn, PyObject* kwargs) {
  Object given = pyl::borrow(pyl::dict_get(kwargs, PYL_NAME("fabricante")));
  if (!given || !pyl::truth(given.get())) return;
  Object id = pyl::to_int(given.get());  // int(valor): what PyInt_Type makes of it
  Object manager = pyl::attr(pyl::global(fn.globals, PYL_NAME("Fabricante")).get(), PYL_NAME("objects"));
  Object manufacturer = pyl::call_method(manager.get(), PYL_NAME("get"), {}, {{PYL_NAME("id"), id.get()}});
  pyl::set_item(kwargs, PYL_NAME("fabricante"), manufacturer.get());
}

// A heat pump's flags arrive as stored text or as booleans: "1" or True
// is True, anything else False. Every flag must be given.
void convert_heat_pump_flags(PyObject* kwargs) {
  for (PyObject* key : {PYL_NAME("esBdCDomestica"), PYL_NAME("esBdCTerciario"), PYL_NAME("depositoIntegrado")}) {
    Object value = pyl::item(kwargs, key);
    bool on = pyl::equals(value.get(), PYL_NAME("1")) || pyl::equals(value.get(), Py_True);
    pyl::set_item(kwargs, key, pyl::boolean(on).get());
  }
}

// A ventilation unit's by-pass flag is True only when it reads "1".
void convert_ventilation_flag(PyObject* kwargs) {
  Object value = pyl::item(kwargs, PYL_NAME("controlByPass"));
  bool on = pyl::equals(value.get(), PYL_NAME("1"));
  pyl::set_item(kwargs, PYL_NAME("controlByPass"), pyl::boolean(on).get());
}

using Conversion = void (*)(PyObject* kwargs);

Object equipment_init(const pyl::Function& fn, PyObject* args, PyObject* kw, Conversion convert) {
  pyl::Arguments a = kInitSignature.bind(fn, args, kw);
  PyObject* kwargs = a.kwargs.get();
  if (PyDict_Size(kwargs)) {
    resolve_manufacturer(fn, kwargs);
    if (convert) convert(kwargs);
  }
  base_init(fn, a[0], kwargs);
  return pyl::none();
}

Object equipo_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  return equipment_init(fn, args, kw, nullptr);
}

Object bdc_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  return equipment_init(fn, args, kw, convert_heat_pump_flags);
}

Object ventilacion_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  return equipment_init(fn, args, kw, convert_ventilation_flag);
}

Object fabricante_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = kInitSignature.bind(fn, args, kw);
  PyObject* kwargs = a.kwargs.get();
  if (PyDict_Size(kwargs) && pyl::check_status(PyDict_Contains(kwargs, PYL_NAME("imagen")))) {
    Object os_path = pyl::attr(pyl::global(fn.globals, PYL_NAME("os")).get(), PYL_NAME("path"));
    Object basename = pyl::attr(os_path.get(), PYL_NAME("basename"));
    Object reduced = pyl::call(basename.get(), {pyl::item(kwargs, PYL_NAME("imagen")).get()});
    pyl::set_item(kwargs, PYL_NAME("imagen"), reduced.get());
  }
  base_init(fn, a[0], kwargs);
  return pyl::none();
}

// A mapping that is not a dict, as a call unpacks it with `**`: read
// through keys(); anything without keys() is refused as `**` refuses it.
Object unpacked(PyObject* callee, PyObject* mapping, int line) {
  Object copy = pyl::dict({}, line);
  if (PyDict_Update(copy.get(), mapping) < 0) {
    if (PyErr_ExceptionMatches(PyExc_AttributeError))
      PyErr_Format(PyExc_TypeError, "%.200s%.200s argument after ** must be a mapping, not %.200s",
                   PyEval_GetFuncName(callee), PyEval_GetFuncDesc(callee), Py_TYPE(mapping)->tp_name);
    pyl::rethrow(line);
  }
  return copy;
}

Object version_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = kVersionSignature.bind(fn, args, kw);
  const bool mapping_given = pyl::truth(a[1]);
  if (!mapping_given || PyDict_Check(a[1])) {
    // `**args` hands a dict on as it is, as the interpreter does: a def binds
    // from it, in the dict's own order, into a dict of its own.
    base_init(fn, a[0], mapping_given ? a[1] : a.kwargs.get());
    return pyl::none();
  }
  Object init = from_base(fn, a[0], PYL_NAME("__init__"));
  Object chosen = unpacked(init.get(), a[1], __LINE__);  // a dict of its own, as PyDict_Type copies it
  pyl::call_with(init.get(), nullptr, chosen.get());
  return pyl::none();
}

// u"%s" % self.<attribute>
Object display(const pyl::Function& fn, PyObject* args, PyObject* kw, PyObject* attribute) {
  pyl::Arguments a = kUnicodeSignature.bind(fn, args, kw);
  Object value = pyl::attr(a[0], attribute);
  return pyl::format_s(value.get());  // the unicode remainder u"%s" % value
}

Object fabricante_unicode(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  return display(fn, args, kw, PYL_NAME("nombre"));
}

Object equipo_unicode(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  return display(fn, args, kw, PYL_NAME("nombreEquipo"));
}

// The library's row for this instance, with the instance's id set on it.
Object row_with_id(const pyl::Function& fn, PyObject* self, int line = PYL_CALLER_LINE) {
  Object diccionario = from_base(fn, self, PYL_NAME("diccionarioTablaSqlite"), line);
  pyl::set_item(diccionario.get(), PYL_NAME("id"), pyl::attr(self, PYL_NAME("id"), line).get(), line);
  return diccionario;
}

Object fabricante_diccionario(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = kGetterSignature.bind(fn, args, kw);
  return row_with_id(fn, a[0]);
}

Object equipo_diccionario(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = kGetterSignature.bind(fn, args, kw);
  Object diccionario = row_with_id(fn, a[0]);
  Object manufacturer = pyl::attr(a[0], PYL_NAME("fabricante"));
  pyl::set_item(diccionario.get(), PYL_NAME("fabricante"), pyl::attr(manufacturer.get(), PYL_NAME("id")).get());
  return diccionario;
}

}  // namespace

const pyl::FunctionDef kVersionInit{"__init__", version_init};
const pyl::FunctionDef kFabricanteInit{"__init__", fabricante_init};
const pyl::FunctionDef kFabricanteUnicode{"__unicode__", fabricante_unicode};
const pyl::FunctionDef kFabricanteDiccionario{"diccionarioTablaSqlite", fabricante_diccionario};
const pyl::FunctionDef kEquipoInit{"__init__", equipo_init};
const pyl::FunctionDef kBdcInit{"__init__", bdc_init};
const pyl::FunctionDef kVentilacionInit{"__init__", ventilacion_init};
const pyl::FunctionDef kEquipoUnicode{"__unicode__", equipo_unicode};
const pyl::FunctionDef kEquipoDiccionario{"diccionarioTablaSqlite", equipo_diccionario};

}  // namespace catalogue
