// Global names, as a function body and a class body read them.
#include "ops.h"

namespace pyl {

namespace {

// d[name] as a function body's global read finds it: *found a borrowed
// value, or NULL when absent. For an exact dict and an exact str the
// interpreter asks the dict's own lookup, so an error raised while keys are
// compared (a str subclass's __eq__) fails the read; otherwise it is
// swallowed.
bool find_global(PyObject* d, PyObject* name, PyObject** found) {
  if (!PyDict_CheckExact(d) || !PyString_CheckExact(name)) {
    *found = PyDict_GetItem(d, name);
    return true;
  }
  long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1 && (hash = PyObject_Hash(name)) == -1) return false;
  auto* dict = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = dict->ma_lookup(dict, name, hash);
  if (!entry) return false;
  *found = entry->me_value;
  return true;
}

bool find_in_body(PyObject* d, PyObject* name, PyObject** found) {
  *found = PyDict_GetItem(d, name);
  return true;
}

Object lookup(PyObject* globals, PyObject* name, bool (*find)(PyObject*, PyObject*, PyObject**), const char* format) {
  if (!globals || !name) return Object();
  PyObject* found = nullptr;
  if (!find(globals, name, &found)) return Object();
  if (!found) {
    PyObject* builtins = PyEval_GetBuiltins();
    if (builtins && !find(builtins, name, &found)) return Object();
  }
  if (!found) {
    PyErr_Format(PyExc_NameError, format, PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

}  // namespace

Object global(PyObject* globals, PyObject* name) {
  return lookup(globals, name, find_global, "global name '%.200s' is not defined");
}

Object name_in_body(PyObject* globals, PyObject* name) {
  return lookup(globals, name, find_in_body, "name '%.200s' is not defined");
}

}  // namespace pyl
