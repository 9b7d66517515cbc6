#include "module.h"

#include <cstring>

#include "ops.h"
#include "traceback.h"

namespace pyl {

bool Module::bind(PyObject* name, PyObject* value) {
  return name && value && PyDict_SetItem(dict(), name, value) == 0;
}

Object Module::lookup(PyObject* name) const { return name_in_body(dict(), name); }

Failure Module::fail(int line) const {
  add_traceback(code_, dict(), line);
  return Failure();
}

namespace {

// The module's __name__, found without making a key (memory may be
// exhausted). Borrowed; NULL if it has none.
PyObject* name_of_module(PyObject* module) {
  PyObject* dict = PyModule_GetDict(module);
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (dict && PyDict_Next(dict, &pos, &key, &value))
    if (PyString_Check(key) && std::strcmp(PyString_AS_STRING(key), "__name__") == 0) return value;
  return nullptr;
}

// Takes the module out of sys.modules, if it is still the one there,
// keeping the error that is set. Makes no object: it must work when memory
// has run out.
void forget(PyObject* module) {
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyObject* modules = PyImport_GetModuleDict();
  if (PyObject* name = name_of_module(module)) {
    Object held = borrow(name);
    if (PyDict_GetItem(modules, name) == module) PyDict_DelItem(modules, name);
  }
  PyErr_Clear();
  PyErr_Restore(type, value, tb);
}

}  // namespace

void initialise(const ModuleDef& def) {
  Object entry = check(PyString_FromFormat("init %s", def.dotted));
  if (!entry) return;
  const int create_line = __LINE__ + 1;
  PyObject* module = Py_InitModule4(def.name, nullptr, def.doc, nullptr, PYTHON_API_VERSION);
  if (!module) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ImportError, PyString_AS_STRING(entry.get()));
    Object scratch = check(PyDict_New());
    Object code = scratch ? entry_code(entry.get(), def.file, scratch.get()) : Object();
    add_traceback(code.get(), scratch.get(), create_line);
    return;
  }
  PyObject* globals = PyModule_GetDict(module);
  // The built-ins the module is imported with, as the interpreter gives a
  // module run from source: its functions read their built-ins there (and
  // the frames of its traceback entries take them without making a dict).
  PyObject* key = builtins_key();
  const bool has_builtins =
      key && (PyDict_GetItem(globals, key) || PyDict_SetItem(globals, key, PyEval_GetBuiltins()) == 0);
  Object code = has_builtins ? entry_code(entry.get(), def.file, globals) : Object();
  if (!code) {
    forget(module);
    return;
  }
  Module m(module, Site{globals, def.dotted, def.file, def.run}, code.get());
  if (def.body(m)) return;
  if (!PyErr_Occurred()) PyErr_SetString(PyExc_ImportError, PyString_AS_STRING(entry.get()));
  forget(module);
}

namespace {

// The str of `length` bytes at `s`, interned.
Object name_of(const char* s, size_t length) {
  PyObject* name = PyString_FromStringAndSize(s, static_cast<Py_ssize_t>(length));
  if (name) PyString_InternInPlace(&name);
  return check(name);
}

}  // namespace

bool run_import(Module& m, const Import& statement) {
  const int line = statement.line;
  Object builtins = builtins_of(m.dict());
  if (!builtins) return m.fail(line);
  PyObject* importer = PyDict_GetItemString(builtins.get(), "__import__");
  if (!importer) {
    PyErr_SetString(PyExc_ImportError, "__import__ not found");
    return m.fail(line);
  }

  Object fromlist = none();
  size_t count = 0;
  while (count < 8 && statement.names[count]) ++count;
  if (count) {
    fromlist = check(PyTuple_New(static_cast<Py_ssize_t>(count)));
    if (!fromlist) return m.fail(line);
    for (size_t i = 0; i < count; ++i) {
      Object name = intern(statement.names[i]);
      if (!name) return m.fail(line);
      PyTuple_SET_ITEM(fromlist.get(), static_cast<Py_ssize_t>(i), name.release());
    }
  }
  Object dotted = bytes(statement.module);
  Object level = integer(-1);
  // IMPORT_NAME calls it from C (PyEval_CallObject).
  Object arguments = tuple({dotted.get(), m.dict(), m.dict(), fromlist.get(), level.get()});
  Object imported = arguments ? call_with(importer, arguments.get(), nullptr) : arguments;
  if (!imported) return m.fail(line);

  if (count) {  // from <module> import <names>
    for (size_t i = 0; i < count; ++i) {
      PyObject* name = PyTuple_GET_ITEM(fromlist.get(), static_cast<Py_ssize_t>(i));
      Object value = check(PyObject_GetAttr(imported.get(), name));
      if (!value && PyErr_ExceptionMatches(PyExc_AttributeError))
        PyErr_Format(PyExc_ImportError, "cannot import name %.230s", statement.names[i]);
      if (!value || !m.bind(name, value.get())) return m.fail(line);
    }
    return true;
  }
  const char* path = statement.module;
  const char* dot = std::strchr(path, '.');
  if (!statement.as) {  // import <module>: the top package
    Object top = name_of(path, dot ? static_cast<size_t>(dot - path) : std::strlen(path));
    return m.bind(top.get(), imported.get()) ? true : m.fail(line);
  }
  // import <module> as <as>: the leaf, reached attribute by attribute
  while (dot) {
    const char* part = dot + 1;
    dot = std::strchr(part, '.');
    Object name = name_of(part, dot ? static_cast<size_t>(dot - part) : std::strlen(part));
    imported = attr(imported.get(), name.get());
    if (!imported) return m.fail(line);
  }
  Object as = intern(statement.as);
  return m.bind(as.get(), imported.get()) ? true : m.fail(line);
}

}  // namespace pyl
