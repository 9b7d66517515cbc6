#include "ops.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace pyl {

PyObject* intern(const char* s) {
  // Names are few and fixed; the map owns one reference to each for ever.
  static auto& names = *new std::unordered_map<std::string, PyObject*>;
  auto found = names.find(s);
  if (found != names.end()) return found->second;
  PyObject* name = PyString_InternFromString(s);
  if (!name) rethrow(0);
  names.emplace(s, name);
  return name;
}

Object text(const char* utf8, int line) {
  return check(PyUnicode_DecodeUTF8(utf8, static_cast<Py_ssize_t>(std::char_traits<char>::length(utf8)), "strict"), line);
}

Object bytes(const char* s, int line) { return check(PyString_FromString(s), line); }
Object integer(long v, int line) { return check(PyInt_FromLong(v), line); }
Object real(double v, int line) { return check(PyFloat_FromDouble(v), line); }

Object tuple(Args items, int line) {
  Object t = check(PyTuple_New(static_cast<Py_ssize_t>(items.size())), line);
  Py_ssize_t i = 0;
  for (PyObject* item : items) {
    Py_INCREF(item);
    PyTuple_SET_ITEM(t.get(), i++, item);
  }
  return t;
}

Object dict(Kwargs items, int line) {
  Object d = check(PyDict_New(), line);
  for (const auto& entry : items) check_status(PyDict_SetItem(d.get(), entry.first, entry.second), line);
  return d;
}

Object list(Args items, int line) {
  Object l = check(PyList_New(static_cast<Py_ssize_t>(items.size())), line);
  Py_ssize_t i = 0;
  for (PyObject* item : items) {
    Py_INCREF(item);
    PyList_SET_ITEM(l.get(), i++, item);
  }
  return l;
}

PyObject* empty_tuple() {
  static PyObject* empty = nullptr;
  if (!empty && !(empty = PyTuple_New(0))) rethrow(0);
  return empty;
}

namespace {

using DictLookup = decltype(PyDictObject::ma_lookup);

// The look-up function a new dict starts with and keeps while every key
// it is asked for is an exact str; NULL until known.
DictLookup fresh_lookup = nullptr;

// Learns it from a new dict, once (NULL again if none can be made now).
DictLookup learn_fresh_lookup() {
  PyObject* probe = PyDict_New();
  if (!probe) {
    PyErr_Clear();  // no dict is taken for one this time
    return nullptr;
  }
  fresh_lookup = reinterpret_cast<PyDictObject*>(probe)->ma_lookup;
  Py_DECREF(probe);
  return fresh_lookup;
}

inline bool keyed_by_str(PyObject* d) {
  DictLookup lookup = fresh_lookup ? fresh_lookup : learn_fresh_lookup();
  return lookup && reinterpret_cast<PyDictObject*>(d)->ma_lookup == lookup;
}

// The dict at the type's (non-negative) dict offset of o, or NULL.
inline PyObject* instance_dict(PyObject* o, PyTypeObject* tp) {
  return tp->tp_dictoffset ? *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(o) + tp->tp_dictoffset) : nullptr;
}

// The entry for name in `dict`, read straight from the table, when `dict` is
// a dict whose keys are all exact str and the str `name` has its hash: that
// look-up can neither fail nor run code (an entry without a value: absent).
// NULL when it cannot be read so.
inline PyDictEntry* str_keyed_entry(PyObject* dict, PyObject* name) {
  const long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1 || !PyDict_Check(dict) || !keyed_by_str(dict)) return nullptr;
  auto* table = reinterpret_cast<PyDictObject*>(dict);
  return table->ma_lookup(table, name, hash);
}

}  // namespace

bool string_keyed(PyObject* d) { return keyed_by_str(d); }

namespace {

// o.name for an object whose type reads attributes with
// PyObject_GenericGetAttr, step for step as that function does; only the
// instance dict is read straight from its table when all its keys are
// exact str and the name's hash is known: that look-up can neither fail
// nor run code, so PyDict_GetItem would find the same.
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
    PyObject* got = get(descr, o, reinterpret_cast<PyObject*>(tp));
    Py_DECREF(descr);
    return got;
  }
  if (descr) return descr;
  PyErr_Format(PyExc_AttributeError, "'%.50s' object has no attribute '%.400s'", tp->tp_name,
               PyString_AS_STRING(name));
  return nullptr;
}

}  // namespace

Object attr(PyObject* o, PyObject* name, int line) {
  // What PyObject_GetAttr does for a str name, without its checks of the name.
  getattrofunc get = Py_TYPE(o)->tp_getattro;
  if (get && PyString_CheckExact(name))
    return check(get == PyObject_GenericGetAttr ? generic_attr(o, name) : get(o, name), line);
  return check(PyObject_GetAttr(o, name), line);
}

void set_attr(PyObject* o, PyObject* name, PyObject* v, int line) {
  check_status(PyObject_SetAttr(o, name, v), line);
}

Object item(PyObject* o, PyObject* key, int line) { return check(PyObject_GetItem(o, key), line); }

void set_item(PyObject* o, PyObject* key, PyObject* v, int line) {
  // An exact dict's item assignment is PyDict_SetItem.
  check_status(PyDict_CheckExact(o) ? PyDict_SetItem(o, key, v) : PyObject_SetItem(o, key, v), line);
}

PyObject* dict_get(PyObject* d, PyObject* key, int line) {
  const long hash = PyObject_Hash(key);
  if (hash == -1) rethrow(line);
  auto* mp = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = mp->ma_lookup(mp, key, hash);
  if (!entry) rethrow(line);
  return entry->me_value;
}

bool truth(PyObject* o, int line) { return check_status(PyObject_IsTrue(o), line) != 0; }

bool compare(PyObject* a, PyObject* b, int op, int line) {
  Object outcome = check(PyObject_RichCompare(a, b, op), line);
  return truth(outcome.get(), line);
}

bool equals(PyObject* a, PyObject* b, int line) {
  const bool a_text = PyString_CheckExact(a), b_text = PyString_CheckExact(b);
  if (a_text && b_text)
    return PyString_GET_SIZE(a) == PyString_GET_SIZE(b) &&
           std::memcmp(PyString_AS_STRING(a), PyString_AS_STRING(b), PyString_GET_SIZE(a)) == 0;
  const bool a_flag = PyBool_Check(a), b_flag = PyBool_Check(b);
  if ((a_text && b_flag) || (a_flag && b_text)) return false;
  if (a_flag && b_flag) return a == b;
  return compare(a, b, Py_EQ, line);
}

Object remainder(PyObject* a, PyObject* b, int line) { return check(PyNumber_Remainder(a, b), line); }
Object bit_or(PyObject* a, PyObject* b, int line) { return check(PyNumber_Or(a, b), line); }

Object to_int(PyObject* o, int line) {
  // int(x) is PyNumber_Int(x). For an exact str or unicode that ends, after
  // a futile look-up of __trunc__, in the parse below.
  if (PyString_CheckExact(o)) {
    const char* s = PyString_AS_STRING(o);
    char* end = nullptr;
    Object parsed = check(PyInt_FromString(const_cast<char*>(s), &end, 10), line);
    if (end != s + PyString_GET_SIZE(o)) raise(PyExc_ValueError, "null byte in argument for int()", line);
    return parsed;
  }
  if (PyUnicode_CheckExact(o))
    return check(PyInt_FromUnicode(PyUnicode_AS_UNICODE(o), PyUnicode_GET_SIZE(o), 10), line);
  return check(PyNumber_Int(o), line);
}

Object format_s(PyObject* o, int line) {
  // Always the interpreter's own formatting: what it hands back (a new
  // object, or a shared one for an empty text) differs between 2.7 releases.
  static PyObject* const pattern = text("%s", 0).release();
  return remainder(pattern, o, line);
}

namespace {

// Leaves the interpreter's recursion count as Py_EnterRecursiveCall found it.
struct RecursionGuard {
  ~RecursionGuard() { Py_LeaveRecursiveCall(); }
};

// f(*args, k0=v0, ...) for an exact Python function, as PyObject_Call runs
// it (the recursion check, then the function's own call), with the
// positional arguments and the keyword pairs read where they stand.
inline Object run_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs, Py_ssize_t npairs,
               int line) {
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) rethrow(line);
  RecursionGuard guard;
  PyObject* defaults = PyFunction_GET_DEFAULTS(f);
  PyObject** d = nullptr;
  Py_ssize_t nd = 0;
  if (defaults && PyTuple_Check(defaults)) {
    d = &PyTuple_GET_ITEM(defaults, 0);
    nd = PyTuple_GET_SIZE(defaults);
  }
  auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(f));
  return check(PyEval_EvalCodeEx(code, PyFunction_GET_GLOBALS(f), nullptr, const_cast<PyObject**>(args),
                                 static_cast<int>(count), const_cast<PyObject**>(pairs), static_cast<int>(npairs), d,
                                 static_cast<int>(nd), PyFunction_GET_CLOSURE(f)),
               line);
}

// The most arguments a call below lays out on the stack; more take the
// general way.
constexpr size_t kStackArguments = 8;

// f(a, b, ..., k=v, ...) for an exact Python function, `first` (when not
// NULL) before the arguments.
Object run_def(PyObject* f, PyObject* first, Args args, Kwargs kw, int line) {
  PyObject* positional[kStackArguments + 1];
  PyObject* pairs[2 * kStackArguments];
  Py_ssize_t count = 0, npairs = 0;
  if (first) positional[count++] = first;
  for (PyObject* arg : args) positional[count++] = arg;
  for (const auto& entry : kw) {
    pairs[2 * npairs] = entry.first;
    pairs[2 * npairs + 1] = entry.second;
    ++npairs;
  }
  return run_def(f, positional, count, pairs, npairs, line);
}

bool fits_stack(Args args, Kwargs kw) { return args.size() <= kStackArguments && kw.size() <= kStackArguments; }

}  // namespace

Object call_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* kw, int line) {
  // The keywords as key, value pairs, each held while the call binds them,
  // as the function's own call takes them from a dict.
  Object pairs;
  Py_ssize_t nk = 0;
  if (kw && PyDict_Check(kw)) {
    pairs = check(PyTuple_New(2 * PyDict_Size(kw)), line);
    PyObject** k = &PyTuple_GET_ITEM(pairs.get(), 0);
    Py_ssize_t pos = 0;
    while (PyDict_Next(kw, &pos, &k[2 * nk], &k[2 * nk + 1])) {
      Py_INCREF(k[2 * nk]);
      Py_INCREF(k[2 * nk + 1]);
      ++nk;
    }
  }
  return run_def(f, args, count, nk ? &PyTuple_GET_ITEM(pairs.get(), 0) : nullptr, nk, line);
}

Object call_with(PyObject* f, PyObject* args, PyObject* kw, int line) {
  return check(PyObject_Call(f, args ? args : empty_tuple(), kw), line);
}

Object call(PyObject* f, Args args, Kwargs kw, int line) {
  // A def takes the keywords of a call written in Python as pairs, in the
  // order given: no dict is made for them.
  if (PyFunction_Check(f) && fits_stack(args, kw)) return run_def(f, nullptr, args, kw, line);
  Object positional = args.size() ? tuple(args, line) : borrow(empty_tuple());
  Object keywords = kw.size() ? dict(kw, line) : Object();
  return call_with(f, positional.get(), keywords.get(), line);
}

namespace {

// The def that o.name would bind to o, when o's type reads attributes with
// the generic look-up and finds a def in the class that the instance dict
// does not shadow: calling that bound method is calling the def with o
// first. Borrowed; NULL otherwise, with nothing raised.
PyObject* method_def(PyObject* o, PyObject* name) {
  PyTypeObject* tp = Py_TYPE(o);
  if (tp->tp_getattro != PyObject_GenericGetAttr || !PyString_CheckExact(name) || !tp->tp_dict ||
      tp->tp_dictoffset < 0)
    return nullptr;
  PyObject* found = _PyType_Lookup(tp, name);
  if (!found || !PyFunction_Check(found)) return nullptr;
  if (PyObject* dict = instance_dict(o, tp)) {
    PyDictEntry* entry = str_keyed_entry(dict, name);
    if (!entry || entry->me_value) return nullptr;
  }
  return found;
}

}  // namespace

Object call_method(PyObject* o, PyObject* name, Args args, Kwargs kw, int line) {
  if (fits_stack(args, kw)) {
    if (PyObject* def = method_def(o, name)) {
      Object held = borrow(def);  // as the bound method would hold it
      return run_def(def, o, args, kw, line);
    }
  }
  Object method = attr(o, name, line);
  return call(method.get(), args, kw, line);
}

namespace {

// d[name] as a function body's global read finds it: a borrowed value, or
// NULL when absent. For an exact str whose hash is known (every name a body
// reads) the interpreter asks the dict's own lookup, so an error raised
// while keys are compared (a str subclass's __eq__) propagates; otherwise
// it swallows it.
PyObject* find_global(PyObject* d, PyObject* name, int line) {
  const long hash = PyString_CheckExact(name) ? reinterpret_cast<PyStringObject*>(name)->ob_shash : -1;
  if (hash == -1) return PyDict_GetItem(d, name);
  auto* dict = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = dict->ma_lookup(dict, name, hash);
  if (!entry) rethrow(line);
  return entry->me_value;
}

PyObject* find_in_body(PyObject* d, PyObject* name, int) { return PyDict_GetItem(d, name); }

Object lookup(PyObject* globals, PyObject* name, PyObject* (*find)(PyObject*, PyObject*, int), const char* format,
              int line) {
  PyObject* found = find(globals, name, line);
  if (!found) {
    Object builtins = builtins_of(globals, line);
    found = find(builtins.get(), name, line);
  }
  if (!found) {
    PyErr_Format(PyExc_NameError, format, PyString_AS_STRING(name));
    rethrow(line);
  }
  return borrow(found);
}

}  // namespace

Object builtins_of(PyObject* globals, int line) {
  // As PyFrame_New chooses them.
  PyFrameObject* back = PyEval_GetFrame();
  if (back && back->f_globals == globals) return borrow(back->f_builtins);
  PyObject* builtins = PyDict_GetItemString(globals, "__builtins__");
  if (builtins && PyModule_Check(builtins)) builtins = PyModule_GetDict(builtins);
  if (builtins && PyDict_Check(builtins)) return borrow(builtins);
  // None at least, as the interpreter gives a namespace without built-ins.
  return dict({{PYL_NAME("None"), Py_None}}, line);
}

Object global(PyObject* globals, PyObject* name, int line) {
  return lookup(globals, name, find_global, "global name '%.200s' is not defined", line);
}

Object name_in_body(PyObject* globals, PyObject* name, int line) {
  return lookup(globals, name, find_in_body, "name '%.200s' is not defined", line);
}

}  // namespace pyl
