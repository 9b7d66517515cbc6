// Global names, as a function body and a class body read them.
#include "ops.h"

namespace pyl {

namespace {

// d[name] as a function body's global read finds it: *found a borrowed
// value, or NULL when absent. The names a function reads are interned, so
// their hash is known and the interpreter asks the dict's own look-up with
// it: an error raised while keys are compared (a str subclass's __eq__)
// fails the read, where PyDict_GetItem would swallow it.
bool find_global(PyObject* d, PyObject* name, PyObject** found) {
  long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1) hash = PyObject_Hash(name);  // an exact str's hash: cannot fail
  auto* dict = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = dict->ma_lookup(dict, name, hash);
  if (!entry) return false;
  *found = entry->me_value;
  return true;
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
  // A dict first, the usual case: nothing is both a dict and a module.
  if (builtins && !PyDict_Check(builtins)) builtins = PyModule_Check(builtins) ? PyModule_GetDict(builtins) : nullptr;
  if (builtins && PyDict_Check(builtins)) return borrow(builtins);
  // None at least, as the interpreter gives a namespace without built-ins.
  return dict({{PYL_NAME("None"), Py_None}});
}

Object global(PyObject* globals, PyObject* name) {
  if (!globals || !name) return Object();
  if (!PyString_CheckExact(name)) return raise(PyExc_SystemError, "a global name must be a str");
  PyObject* found = nullptr;
  if (!find_global(globals, name, &found)) return Object();
  Object builtins;
  if (!found && (!(builtins = builtins_of(globals)) || !find_global(builtins.get(), name, &found))) return Object();
  if (!found) {
    PyErr_Format(PyExc_NameError, "global name '%.200s' is not defined", PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

Object name_in_body(PyObject* locals, PyObject* globals, PyObject* builtins, PyObject* name) {
  // PyDict_GetItem in each, as the interpreter reads a name in a module or
  // class body: an error raised while keys are compared is swallowed.
  if (!locals || !globals || !builtins || !name) return Object();
  PyObject* found = PyDict_GetItem(locals, name);
  if (!found) found = PyDict_GetItem(globals, name);
  if (!found) found = PyDict_GetItem(builtins, name);
  if (!found) {
    PyErr_Format(PyExc_NameError, "name '%.200s' is not defined", PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

}  // namespace pyl
