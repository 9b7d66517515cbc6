// New objects from C++ values.
#include "ops.h"

#include <cstring>

namespace pyl {

Object intern(const char* s) { return check(PyString_InternFromString(s)); }

// Decoding is strict: bytes that are not UTF-8 make the call fail. The length comes from strlen,
// so the text ends at the first NUL.
Object text(const char* utf8) {
  return check(PyUnicode_DecodeUTF8(utf8, static_cast<Py_ssize_t>(std::strlen(utf8)), "strict"));
}

Object bytes(const char* s) { return check(PyString_FromString(s)); }
Object integer(long v) { return check(PyInt_FromLong(v)); }
Object real(double v) { return check(PyFloat_FromDouble(v)); }

namespace {

// A null item is the result of a step that failed; tuple and list then make nothing and return
// null.
bool all_given(Args items) {
  for (PyObject* item : items)
    if (!item) return false;
  return true;
}

}  // namespace

Object tuple(Args items) {
  if (!all_given(items)) return Object();
  Object t = check(PyTuple_New(static_cast<Py_ssize_t>(items.size())));
  if (!t) return t;
  Py_ssize_t i = 0;
  for (PyObject* item : items) {
    // SET_ITEM takes the reference over, so each item gets a new one and the caller keeps its own.
    Py_INCREF(item);
    PyTuple_SET_ITEM(t.get(), i++, item);
  }
  return t;
}

Object dict(Kwargs items) {
  Object d = check(PyDict_New());
  if (!d) return d;
  for (const auto& entry : items)
    if (!entry.first || !entry.second || PyDict_SetItem(d.get(), entry.first, entry.second) < 0) return Object();
  return d;
}

Object list(Args items) {
  if (!all_given(items)) return Object();
  Object l = check(PyList_New(static_cast<Py_ssize_t>(items.size())));
  if (!l) return l;
  Py_ssize_t i = 0;
  for (PyObject* item : items) {
    Py_INCREF(item);
    PyList_SET_ITEM(l.get(), i++, item);
  }
  return l;
}

PyObject* empty_tuple() {
  static PyObject* empty;
  // The tuple is kept for the life of the process and returned borrowed. If PyTuple_New fails, the
  // result is NULL and the next call tries again.
  if (!empty) empty = PyTuple_New(0);
  return empty;
}

}  // namespace pyl
