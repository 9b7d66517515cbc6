// Attribute reads and stores.
#include "dict_table.h"
#include "ops.h"

namespace pyl {

namespace {

// o.name for an object whose type reads attributes with
// PyObject_GenericGetAttr, step for step as that function does; only the
// instance dict is read straight from its table when all its keys are
// exact str and the name's hash is known: that look-up can neither fail
// nor run code, so PyDict_GetItem would find the same. The other look-up
// can run a key's __eq__, which may give o another class and free its old
// one: o's class is read again after it, as the interpreter reads it.
PyObject* generic_attr(PyObject* o, PyObject* name) {
  PyTypeObject* tp = Py_TYPE(o);
  if (!tp->tp_dict || tp->tp_dictoffset < 0) return PyObject_GenericGetAttr(o, name);
  PyObject* descr = _PyType_Lookup(tp, name);
  Py_XINCREF(descr);
  descrgetfunc get = nullptr;
  if (descr && PyType_HasFeature(Py_TYPE(descr), Py_TPFLAGS_HAVE_CLASS)) {
    get = Py_TYPE(descr)->tp_descr_get;
    if (get && PyDescr_IsData(descr)) {
      PyObject* got = get(descr, o, reinterpret_cast<PyObject*>(tp));
      Py_DECREF(descr);
      return got;
    }
  }
  if (PyObject* dict = instance_dict(o, tp)) {
    PyObject* found;
    if (PyDictEntry* entry = str_keyed_entry(dict, name)) {
      found = entry->me_value;
    } else {
      Py_INCREF(dict);
      found = PyDict_GetItem(dict, name);
      Py_DECREF(dict);
    }
    if (found) {
      Py_INCREF(found);
      Py_XDECREF(descr);
      return found;
    }
  }
  if (get) {
    PyObject* got = get(descr, o, reinterpret_cast<PyObject*>(Py_TYPE(o)));
    Py_DECREF(descr);
    return got;
  }
  if (descr) return descr;
  PyErr_Format(PyExc_AttributeError, "'%.50s' object has no attribute '%.400s'", Py_TYPE(o)->tp_name,
               PyString_AS_STRING(name));
  return nullptr;
}

}  // namespace

Object attr(PyObject* o, PyObject* name) {
  if (!o || !name) return Object();
  // What PyObject_GetAttr does for a str name, without its checks of the name.
  getattrofunc get = Py_TYPE(o)->tp_getattro;
  if (get && PyString_CheckExact(name))
    return check(get == PyObject_GenericGetAttr ? generic_attr(o, name) : get(o, name));
  return check(PyObject_GetAttr(o, name));
}

bool set_attr(PyObject* o, PyObject* name, PyObject* v) {
  return o && name && v && PyObject_SetAttr(o, name, v) == 0;
}

}  // namespace pyl
