// Calls: of any callable, of a def without an argument tuple, of a method.
#include "dict_table.h"
#include "ops.h"

namespace pyl {

namespace {

// Leaves the interpreter's recursion count as Py_EnterRecursiveCall found it.
struct RecursionGuard {
  ~RecursionGuard() { Py_LeaveRecursiveCall(); }
};

// f(*args, k0=v0, ...) for an exact Python function, as PyObject_Call runs
// it (the recursion check, then the function's own call), with the
// positional arguments and the keyword pairs read where they stand.
Object run_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs, Py_ssize_t npairs) {
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return Object();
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
                                 static_cast<int>(nd), PyFunction_GET_CLOSURE(f)));
}

// The most arguments a call below lays out on the stack; more take the
// general way.
constexpr size_t kStackArguments = 8;

// f(a, b, ..., k=v, ...) for an exact Python function, `first` (when not
// NULL) before the arguments.
Object run_def(PyObject* f, PyObject* first, Args args, Kwargs kw) {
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
  return run_def(f, positional, count, pairs, npairs);
}

bool fits_stack(Args args, Kwargs kw) { return args.size() <= kStackArguments && kw.size() <= kStackArguments; }

bool all_given(Args args, Kwargs kw) {
  for (PyObject* arg : args)
    if (!arg) return false;
  for (const auto& entry : kw)
    if (!entry.first || !entry.second) return false;
  return true;
}

}  // namespace

namespace {

// A dict's items as key, value pairs, each held. Their memory is not the
// collector's: nothing between the dict's size and its items can start a
// collection whose callbacks change the dict (a tuple could, and the pairs
// would then overrun it).
class HeldPairs {
 public:
  HeldPairs() = default;
  HeldPairs(const HeldPairs&) = delete;
  HeldPairs& operator=(const HeldPairs&) = delete;
  ~HeldPairs() {
    for (Py_ssize_t i = 0; i < 2 * count_; ++i) Py_DECREF(pairs_[i]);
    PyMem_Free(pairs_);
  }
  // False, with MemoryError set, when there is no memory for them.
  [[nodiscard]] bool take(PyObject* dict) {
    const Py_ssize_t size = PyDict_Size(dict);
    if (size == 0) return true;
    pairs_ = PyMem_New(PyObject*, 2 * size);
    if (!pairs_) {
      PyErr_NoMemory();
      return false;
    }
    Py_ssize_t pos = 0;
    while (count_ < size && PyDict_Next(dict, &pos, &pairs_[2 * count_], &pairs_[2 * count_ + 1])) {
      Py_INCREF(pairs_[2 * count_]);
      Py_INCREF(pairs_[2 * count_ + 1]);
      ++count_;
    }
    return true;
  }
  PyObject* const* pairs() const { return count_ ? pairs_ : nullptr; }
  Py_ssize_t count() const { return count_; }

 private:
  PyObject** pairs_ = nullptr;
  Py_ssize_t count_ = 0;
};

}  // namespace

Object call_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* kw) {
  // The keywords as key, value pairs, each held while the call binds them,
  // as the function's own call takes them from a dict.
  HeldPairs keywords;
  if (kw && PyDict_Check(kw) && !keywords.take(kw)) return Object();
  return run_def(f, args, count, keywords.pairs(), keywords.count());
}

Object call_with(PyObject* f, PyObject* args, PyObject* kw) {
  if (!f) return Object();
  if (!args && !(args = empty_tuple())) return Object();
  return check(PyObject_Call(f, args, kw));
}

Object call(PyObject* f, Args args, Kwargs kw) {
  if (!f || !all_given(args, kw)) return Object();
  // A def takes the keywords of a call written in Python as pairs, in the
  // order given: no dict is made for them.
  if (PyFunction_Check(f) && fits_stack(args, kw)) return run_def(f, nullptr, args, kw);
  Object positional = args.size() ? tuple(args) : borrow(empty_tuple());
  if (!positional) return positional;
  Object keywords;
  if (kw.size() && !(keywords = dict(kw))) return keywords;
  return call_with(f, positional.get(), keywords.get());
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

Object call_method(PyObject* o, PyObject* name, Args args, Kwargs kw) {
  if (!o || !name || !all_given(args, kw)) return Object();
  if (fits_stack(args, kw)) {
    if (PyObject* def = method_def(o, name)) {
      Object held = borrow(def);  // as the bound method would hold it
      return run_def(def, o, args, kw);
    }
  }
  Object method = attr(o, name);
  if (!method) return method;
  return call(method.get(), args, kw);
}

}  // namespace pyl
