// Items, truth values, comparisons and the few operators the modules use.
#include "ops.h"

#include <cstring>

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

Truth equals(PyObject* a, PyObject* b) {
  if (!a || !b) return Failure();
  const bool a_text = PyString_CheckExact(a), b_text = PyString_CheckExact(b);
  if (a_text && b_text)
    return Truth::of(PyString_GET_SIZE(a) == PyString_GET_SIZE(b) &&
                     std::memcmp(PyString_AS_STRING(a), PyString_AS_STRING(b), PyString_GET_SIZE(a)) == 0);
  const bool a_flag = PyBool_Check(a), b_flag = PyBool_Check(b);
  if ((a_text && b_flag) || (a_flag && b_text)) return Truth::of(false);
  if (a_flag && b_flag) return Truth::of(a == b);
  return compare(a, b, Py_EQ);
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
  if (int_type == reinterpret_cast<PyObject*>(&PyInt_Type)) return to_int(o);
  return call(int_type, {o});
}

namespace {

// What PyNumber_Int does with an exact str or unicode once no __trunc__
// is found: the text parsed as a decimal integer.
Object parse_int(PyObject* o) {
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

Object format_s(PyObject* o) {
  // Always the interpreter's own formatting: what it hands back (a new
  // object, or a shared one for an empty text) differs between 2.7 releases.
  return remainder(PYL_TEXT("%s"), o);
}

}  // namespace pyl
