// Global names, as a function body and a class body read them.
#include "ops.h"

namespace pyl {

namespace {

// d[name] as a function body's global read finds it: *found a borrowed
// value, or NULL when absent. For an exact str whose hash is known (every
// name a body reads) the interpreter asks the dict's own lookup, so an error
// raised while keys are compared (a str subclass's __eq__) fails the read;
// otherwise it is swallowed.
bool find_global(PyObject* d, PyObject* name, PyObject** found) {
  const long hash = PyString_CheckExact(name) ? reinterpret_cast<PyStringObject*>(name)->ob_shash : -1;
  if (hash == -1) {
    *found = PyDict_GetItem(d, name);
    return true;
  }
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
  Object builtins;
  if (!found) {
    if (!(builtins = builtins_of(globals)) || !find(builtins.get(), name, &found)) return Object();
  }
  if (!found) {
    PyErr_Format(PyExc_NameError, format, PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

}  // namespace

PyObject* builtins_key() { return PYL_NAME("__builtins__"); }

Object builtins_of(PyObject* globals) {
  // As PyFrame_New chooses them, with a key made before (the module's
  // initialisation makes it): a look-up that allocates could fail and be
  // taken for a namespace without built-ins.
  PyFrameObject* back = PyEval_GetFrame();
  if (back && back->f_globals == globals) return borrow(back->f_builtins);
  PyObject* key = builtins_key();
  if (!key) return Object();
  PyObject* builtins = PyDict_GetItem(globals, key);
  if (builtins && PyModule_Check(builtins)) builtins = PyModule_GetDict(builtins);
  if (builtins && PyDict_Check(builtins)) return borrow(builtins);
  // None at least, as the interpreter gives a namespace without built-ins.
  return dict({{PYL_NAME("None"), Py_None}});
}

Object global(PyObject* globals, PyObject* name) {
  return lookup(globals, name, find_global, "global name '%.200s' is not defined");
}

Object name_in_body(PyObject* globals, PyObject* name) {
  return lookup(globals, name, find_in_body, "name '%.200s' is not defined");
}

}  // namespace pyl
