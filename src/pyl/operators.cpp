// Items, truth values, comparisons and the few operators the modules use.
#include "ops.h"

#include <cstring>

#include "frame.h"

namespace pyl {

Object item(PyObject* o, PyObject* key) {
  if (!o || !key) return Object();
  return check(PyObject_GetItem(o, key));
}

bool set_item(PyObject* o, PyObject* key, PyObject* v) {
  if (!o || !key || !v) return false;
  // An exact dict's item assignment is PyDict_SetItem.
  return (PyDict_CheckExact(o) ? PyDict_SetItem(o, key, v) : PyObject_SetItem(o, key, v)) == 0;
}

Truth contains(PyObject* d, PyObject* key) {
  if (!key) return Failure();
  return Truth::of_status(PyDict_Contains(d, key));
}

Truth truth(PyObject* o) {
  if (!o) return Failure();
  return Truth::of_status(PyObject_IsTrue(o));
}

Truth compare(PyObject* a, PyObject* b, int op) {
  if (!a || !b) return Failure();
  Object outcome = check(PyObject_RichCompare(a, b, op));
  if (!outcome) return Failure();
  return truth(outcome.get());
}

namespace {

// Whether a == b is answered here without the generic comparison, and how:
// between exact str and bool objects it runs no code of anyone's and cannot
// warn (a str never equals a bool).
bool answered_in_c(PyObject* a, PyObject* b, bool* equal) {
  const bool a_text = PyString_CheckExact(a), b_text = PyString_CheckExact(b);
  if (a_text && b_text) {
    *equal = PyString_GET_SIZE(a) == PyString_GET_SIZE(b) &&
             std::memcmp(PyString_AS_STRING(a), PyString_AS_STRING(b), PyString_GET_SIZE(a)) == 0;
    return true;
  }
  const bool a_flag = PyBool_Check(a), b_flag = PyBool_Check(b);
  if ((a_text && b_flag) || (a_flag && b_text)) {
    *equal = false;
    return true;
  }
  if (a_flag && b_flag) {
    *equal = a == b;
    return true;
  }
  return false;
}

// The level PyObject_RichCompare enters before it compares anything,
// checked for a comparison answered without it.
bool comparison_level() {
  if (Py_EnterRecursiveCall(const_cast<char*>(" in cmp"))) return false;
  Py_LeaveRecursiveCall();
  return true;
}

}  // namespace

Truth equals(PyObject* a, PyObject* b) {
  if (!a || !b) return Failure();
  bool equal;
  if (answered_in_c(a, b, &equal)) return comparison_level() ? Truth::of(equal) : Failure();
  return compare(a, b, Py_EQ);
}

Truth compare(const Place& at, PyObject* a, PyObject* b, int op) {
  if (!a || !b) return Failure();
  OwnFrame frame(at);
  return compare(a, b, op);
}

Truth equals(const Place& at, PyObject* a, PyObject* b) {
  if (!a || !b) return Failure();
  bool equal;
  if (answered_in_c(a, b, &equal)) return comparison_level() ? Truth::of(equal) : Failure();
  OwnFrame frame(at);
  return compare(a, b, Py_EQ);
}

Object remainder(const Place& at, PyObject* a, PyObject* b) {
  if (!a || !b) return Object();
  OwnFrame frame(at);
  return remainder(a, b);
}

Object remainder(PyObject* a, PyObject* b) {
  if (!a || !b) return Object();
  return check(PyNumber_Remainder(a, b));
}

Object bit_or(PyObject* a, PyObject* b) {
  if (!a || !b) return Object();
  return check(PyNumber_Or(a, b));
}

Object to_int(PyObject* int_type, PyObject* o) {
  if (int_type != reinterpret_cast<PyObject*>(&PyInt_Type)) return call(int_type, {o});
  if (!o) return Object();
  // The built-in type called: its PyObject_Call's level held while the
  // conversion runs.
  CallLevel level;
  if (!level) return Object();
  return to_int(o);
}

Object to_int(PyObject* o) {
  if (!o) return Object();
  // int(x) is PyNumber_Int(x). For an exact str or unicode that ends, after
  // a futile look-up of __trunc__, in the parse below.
  if (PyString_CheckExact(o)) {
    const char* s = PyString_AS_STRING(o);
    char* end = nullptr;
    Object parsed = check(PyInt_FromString(const_cast<char*>(s), &end, 10));
    if (parsed && end != s + PyString_GET_SIZE(o)) return raise(PyExc_ValueError, "null byte in argument for int()");
    return parsed;
  }
  if (PyUnicode_CheckExact(o)) return check(PyInt_FromUnicode(PyUnicode_AS_UNICODE(o), PyUnicode_GET_SIZE(o), 10));
  return check(PyNumber_Int(o));
}

Object format_s(PyObject* o) {
  // Always the interpreter's own formatting: what it hands back (a new
  // object, or a shared one for an empty text) differs between 2.7 releases.
  return remainder(PYL_TEXT("%s"), o);
}

Object format_s(const Place& at, PyObject* o) {
  if (!o) return Object();
  // An exact unicode is taken as it stands: nothing is converted, nothing
  // can warn.
  if (PyUnicode_CheckExact(o)) return format_s(o);
  OwnFrame frame(at);
  return format_s(o);
}

}  // namespace pyl
