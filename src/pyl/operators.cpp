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

namespace {

// Whether this interpreter's BINARY_MODULO formats an exact str pattern
// itself whatever the right operand is: 2.7.0 to 2.7.13. From 2.7.14 on it
// does so only for a right operand that is no str subclass, and leaves a
// str subclass's to PyNumber_Remainder, which asks that subclass's __rmod__
// first. Read from the running interpreter's version, once.
bool formats_any_operand() {
  static int answer = -1;
  if (answer < 0) {
    const char* version = Py_GetVersion();
    int micro = 0;
    bool read = std::strncmp(version, "2.7.", 4) == 0 && version[4] >= '0' && version[4] <= '9';
    for (const char* c = version + 4; read && *c >= '0' && *c <= '9' && micro < 1000; ++c) micro = micro * 10 + (*c - '0');
    answer = read && micro <= 13 ? 1 : 0;
  }
  return answer == 1;
}

}  // namespace

Object remainder(PyObject* a, PyObject* b) {
  if (!a || !b) return Object();
  // `a % b` is BINARY_MODULO, which formats an exact str pattern without
  // PyNumber_Remainder (so without a right operand's __rmod__): for every
  // operand up to 2.7.13, for one that is no str subclass from 2.7.14 on.
  // Otherwise PyNumber_Remainder, which for an exact str pattern and any
  // other operand calls str's slot, PyString_Format, first and last.
  if (PyString_CheckExact(a) && (PyString_CheckExact(b) || !PyString_Check(b) || formats_any_operand()))
    return check(PyString_Format(a, b));
  return check(PyNumber_Remainder(a, b));
}

Object bit_or(PyObject* a, PyObject* b) {
  if (!a || !b) return Object();
  return check(PyNumber_Or(a, b));
}

Object to_int(PyObject* int_type, PyObject* o) {
  if (int_type != reinterpret_cast<PyObject*>(&PyInt_Type)) return call(int_type, {o});
  // The built-in type called: to_int spends its PyObject_Call's level.
  return to_int(o);
}

namespace {

// The value of a text of one to nine ASCII digits and nothing else, or
// -1. Such a text is what the interpreter's parse takes to the int it
// spells in every 2.7 release: PyInt_FromString (directly for a str, after
// PyInt_FromUnicode's PyUnicode_EncodeDecimal for a unicode, which copies
// ASCII digits as they are into a buffer of its own) skips no space, finds
// no sign or base prefix, reads the digits with PyOS_strtoul, which cannot
// overflow on nine of them, and hands the value to PyInt_FromLong; nothing
// else runs. Leading zeros are digits like any other in base 10.
template <typename Char>
long digits_value(const Char* c, Py_ssize_t size) {
  if (size < 1 || size > 9) return -1;
  long value = 0;
  for (Py_ssize_t i = 0; i < size; ++i) {
    if (c[i] < '0' || c[i] > '9') return -1;
    value = 10 * value + static_cast<long>(c[i] - '0');
  }
  return value;
}

// What PyNumber_Int does with an exact str or unicode once no __trunc__
// is found: the text parsed as a decimal integer.
Object parse_int(PyObject* o) {
  const long digits = PyString_CheckExact(o) ? digits_value(PyString_AS_STRING(o), PyString_GET_SIZE(o))
                                             : digits_value(PyUnicode_AS_UNICODE(o), PyUnicode_GET_SIZE(o));
  if (digits >= 0) return check(PyInt_FromLong(digits));
  if (PyString_CheckExact(o)) {
    const char* s = PyString_AS_STRING(o);
    char* end = nullptr;
    Object parsed = check(PyInt_FromString(const_cast<char*>(s), &end, 10));
    if (parsed && end != s + PyString_GET_SIZE(o)) return raise(PyExc_ValueError, "null byte in argument for int()");
    return parsed;
  }
  return check(PyInt_FromUnicode(PyUnicode_AS_UNICODE(o), PyUnicode_GET_SIZE(o), 10));
}

// PyNumber_Int(o). For an exact str or unicode its steps are taken here,
// so that the usual answer, no __trunc__, costs no AttributeError made and
// cleared. They are the interpreter's, checked where they could differ:
// - o is no int, and its type has no nb_int (checked: the built-in types
//   have none, and nothing written in Python can give them one);
// - PyObject_GetAttr(o, "__trunc__") is PyObject_GenericGetAttr (checked),
//   which asks _PyType_Lookup once, as here: the same type cache, the same
//   walk of the same dicts, whatever was put into them and whether the type
//   was told or not. The object has no dict of its own (tp_dictoffset 0,
//   checked), so what is found is bound by its __get__ if it has one, else
//   used as it is; nothing found is an AttributeError that PyNumber_Int
//   clears, as it clears any failure of that read, before the parse.
// - a __trunc__ found is called without arguments and its result converted
//   as PyNumber_Int converts it.
Object number_int(PyObject* o) {
  PyTypeObject* tp = Py_TYPE(o);
  const bool text = tp == &PyString_Type || tp == &PyUnicode_Type;
  if (!text || (tp->tp_as_number && tp->tp_as_number->nb_int) || tp->tp_getattro != PyObject_GenericGetAttr ||
      tp->tp_dictoffset != 0 || !tp->tp_dict)
    return check(PyNumber_Int(o));
  PyObject* name = PYL_NAME("__trunc__");
  if (!name) return Object();
  PyObject* found = _PyType_Lookup(tp, name);
  if (!found) return parse_int(o);
  Object descr = borrow(found);
  descrgetfunc get =
      PyType_HasFeature(Py_TYPE(found), Py_TPFLAGS_HAVE_CLASS) ? Py_TYPE(found)->tp_descr_get : nullptr;
  Object trunc = get ? check(get(found, o, reinterpret_cast<PyObject*>(tp))) : descr;
  if (!trunc) {
    PyErr_Clear();
    return parse_int(o);
  }
  Object truncated = call_with(trunc.get(), nullptr, nullptr);
  return check(_PyNumber_ConvertIntegralToInt(truncated.release(), "__trunc__ returned non-Integral (type %.200s)"));
}

// Leaves the interpreter's recursion count as Py_EnterRecursiveCall found it.
struct RecursionGuard {
  ~RecursionGuard() { Py_LeaveRecursiveCall(); }
};

}  // namespace

Object to_int(PyObject* o) {
  if (!o) return Object();
  // int(o) is a call of the type: PyObject_Call's recursion check, then
  // type_call: int's tp_new, which for one argument is PyNumber_Int(o),
  // then the tp_init of what it made if that is an int. An exact int, or a
  // bool, has object's tp_init, which for a type whose tp_new is not
  // object's does nothing: it is left out.
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return Object();
  RecursionGuard guard;
  Object made = number_int(o);
  if (!made) return made;
  PyTypeObject* type = Py_TYPE(made.get());
  if (type == &PyInt_Type || !PyType_IsSubtype(type, &PyInt_Type)) return made;
  if (!PyType_HasFeature(type, Py_TPFLAGS_HAVE_CLASS) || !type->tp_init) return made;
  if (type->tp_init == PyBaseObject_Type.tp_init && type->tp_new != PyBaseObject_Type.tp_new) return made;
  Object args = tuple({o});
  if (!args || type->tp_init(made.get(), args.get(), nullptr) < 0) return Object();
  return made;
}

namespace {

// u"%s" % o for an exact unicode o that is not empty: a new unicode object
// of its own with o's characters, which is what the interpreter's formatting
// hands back in every 2.7 release. The `%` of an exact unicode pattern and
// an operand of the same type is PyUnicode_Format (format_unicode, below),
// which takes an exact unicode operand of "%s" as it is, copies it (no
// width, no precision) into a result made for the pattern's length + 100
// characters by _PyUnicode_New, and resizes that result in place to the
// characters written. A resize to a length of 1 or more makes no other
// object: _PyUnicode_Resize hands out a shared object only for a length of
// 0 (from 2.7.12 on) and a new one only when the object resized is the
// shared empty one or has 1 character, which a result of 102 or more never
// has. Nothing else happens on the way: no code runs, nothing is kept on o,
// and the result's hash and default encoding are unset, as _PyUnicode_New
// and the resize leave them. PyUnicode_FromUnicode(NULL, n) is
// _PyUnicode_New(n), a new object for any n >= 1, in every 2.7 release.
// *done is false, with nothing made, for an empty text or another operand:
// the interpreter's own formatting takes those (an empty result is a new
// object or the shared one, by release).
PyObject* copy_of_text(PyObject* o, bool* done) {
  *done = PyUnicode_CheckExact(o) && PyUnicode_GET_SIZE(o) > 0;
  if (!*done) return nullptr;
  const Py_ssize_t size = PyUnicode_GET_SIZE(o);
  PyObject* copy = PyUnicode_FromUnicode(nullptr, size);
  if (copy) Py_UNICODE_COPY(PyUnicode_AS_UNICODE(copy), PyUnicode_AS_UNICODE(o), size);
  return copy;
}

// pattern % o for an exact unicode pattern, by PyUnicode_Format where
// PyNumber_Remainder calls it. PyNumber_Remainder is binary_op1 on
// nb_remainder, which asks the right operand's slot first only when the
// right operand's type is not the left's, has a slot of its own there and
// is a subtype of the left's; otherwise it asks the left's slot first, and
// unicode's, unicode_mod, is PyUnicode_Format(pattern, o) for a unicode
// pattern and never declines. The same in every 2.7 release. So an exact
// unicode operand, or one whose type is no subtype of unicode, is formatted
// at once; one of a unicode subclass (its __rmod__ may answer) takes
// PyNumber_Remainder.
PyObject* format_unicode(PyObject* pattern, PyObject* o) {
  if (PyUnicode_CheckExact(o) || !PyUnicode_Check(o)) return PyUnicode_Format(pattern, o);
  return PyNumber_Remainder(pattern, o);
}

}  // namespace

Object format_s(PyObject* o) {
  if (!o) return Object();
  bool copied;
  PyObject* copy = copy_of_text(o, &copied);
  if (copied) return check(copy);
  PyObject* pattern = PYL_TEXT("%s");
  if (!pattern) return Object();
  return check(format_unicode(pattern, o));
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
