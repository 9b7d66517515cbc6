// Calls as the interpreter makes them, so that each spends the recursion
// levels, runs the code and makes the objects the Python it stands for
// would. What this relies on, written once (Python/ceval.c,
// Objects/abstract.c, classobject.c, funcobject.c, methodobject.c; the same
// in every 2.7 release):
// - The recursion count goes up by one in each PyObject_Call
//   (" while calling a Python object") and in each frame that
//   PyEval_EvalFrameEx runs (""), and nowhere else on the way of a call.
// - A call written in Python (CALL_FUNCTION, call_function()):
//   - a builtin (PyCFunction) given no keywords is called at once: a
//     METH_NOARGS or METH_O function directly, any other through
//     PyCFunction_Call with an argument tuple (load_args); no level;
//   - a bound method with an instance (exactly PyMethod_Type, im_self set)
//     is unpacked: its im_func is called with the instance before the
//     arguments; one whose im_self is NULL is not;
//   - then a def (exactly PyFunction_Type) runs in a frame made from the
//     arguments where they stand (fast_function: PyEval_EvalCodeEx, or for
//     a def without defaults, keywords, cells or generator its inline
//     copy, the same frame, bindings and release): the frame's level only;
//   - anything else (a builtin given keywords, a class, a callable
//     instance, a method of an old-style class, an unbound method...) goes
//     through do_call: the keywords into a new dict, inserted from the last
//     written to the first as update_keyword_args pops them, the arguments
//     into a tuple (load_args), then PyCFunction_Call for a builtin (no
//     level), PyObject_Call for the rest (one level).
// - A call that unpacks a mapping (f(**m): CALL_FUNCTION_KW, ext_do_call):
//   the bound method unpacked as above; a mapping that is not a dict is
//   copied into a new one (PyDict_Update: TypeError "argument after ** must
//   be a mapping" when it has no keys()), a dict is passed as it is; the
//   arguments into a tuple; PyCFunction_Call for a builtin, PyObject_Call
//   for anything else, a def included (one level, then the frame's).
// - What a callable reached through PyObject_Call does then is the
//   interpreter's own on both sides: a class's type_call and slot_tp_init,
//   a method's method_call, an instance's slot_tp_call each PyObject_Call
//   what they call, a def's function_call runs its frame.
// - ceval wraps those calls of builtins (PyCFunction_Call, and the direct
//   call of a METH_NOARGS or METH_O one; not a count refused) in the
//   profiler's c_call and c_return (or c_exception) events for the frame
//   that makes the call (C_TRACE): here the thread's current frame, the
//   method's def's frame that runs the body (tracing.h).
#include "dict_table.h"
#include "keywords.h"
#include "ops.h"
#include "tracing.h"

namespace pyl {

namespace {

// A def run in its frame on arguments where they stand, as fast_function
// runs it: PyEval_EvalCodeEx, whose frame counts the only level.
inline Object eval_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs, Py_ssize_t npairs) {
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

// ceval's err_args: a METH_NOARGS or METH_O builtin given another count.
Failure wrong_count(PyObject* f, int flags, Py_ssize_t given) {
  const char* name = reinterpret_cast<PyCFunctionObject*>(f)->m_ml->ml_name;
  if (flags & METH_NOARGS)
    PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%d given)", name, static_cast<int>(given));
  else
    PyErr_Format(PyExc_TypeError, "%.200s() takes exactly one argument (%d given)", name, static_cast<int>(given));
  return Failure();
}

Object tuple_of(PyObject* const* items, Py_ssize_t count) {
  Object t = check(PyTuple_New(count));
  if (!t) return t;
  for (Py_ssize_t i = 0; i < count; ++i) {
    Py_INCREF(items[i]);
    PyTuple_SET_ITEM(t.get(), i, items[i]);
  }
  return t;
}

// do_call: the keywords inserted last first, the arguments as a tuple.
// Keywords are never repeated (the compiler refuses it in a written call),
// so update_keyword_args's check for a repeated one never fires.
Object do_call(PyObject* f, PyObject* const* args, Py_ssize_t na, PyObject* const* pairs, Py_ssize_t nk) {
  Object keywords;
  if (nk > 0) {
    if (!(keywords = check(PyDict_New()))) return keywords;
    for (Py_ssize_t i = nk - 1; i >= 0; --i)
      if (PyDict_SetItem(keywords.get(), pairs[2 * i], pairs[2 * i + 1]) < 0) return Object();
  }
  Object positional = tuple_of(args, na);
  if (!positional) return positional;
  if (PyCFunction_Check(f))
    return c_traced(f, [&] { return check(PyCFunction_Call(f, positional.get(), keywords.get())); });
  return check(PyObject_Call(f, positional.get(), keywords.get()));
}

// call_function(), from the point where the callable and its arguments are
// on the stack. slots[0] is free, for a bound method's instance; the
// arguments follow it.
Object call_function(PyObject* f, PyObject** slots, Py_ssize_t na, PyObject* const* pairs, Py_ssize_t nk) {
  PyObject** args = slots + 1;
  if (PyCFunction_Check(f) && nk == 0) {
    const int flags = PyCFunction_GET_FLAGS(f);
    if (flags & (METH_NOARGS | METH_O)) {
      PyCFunction meth = PyCFunction_GET_FUNCTION(f);
      PyObject* self = PyCFunction_GET_SELF(f);
      if ((flags & METH_NOARGS) && na == 0) return c_traced(f, [&] { return check(meth(self, nullptr)); });
      if ((flags & METH_O) && na == 1) return c_traced(f, [&] { return check(meth(self, args[0])); });
      return wrong_count(f, flags, na);
    }
    Object positional = tuple_of(args, na);
    if (!positional) return positional;
    return c_traced(f, [&] { return check(PyCFunction_Call(f, positional.get(), nullptr)); });
  }
  // Held as the stack holds them once the method is unpacked.
  Object self, func = borrow(f);
  if (PyMethod_Check(f) && PyMethod_GET_SELF(f)) {
    self = borrow(PyMethod_GET_SELF(f));
    func = borrow(PyMethod_GET_FUNCTION(f));
    slots[0] = self.get();
    args = slots;
    ++na;
  }
  if (PyFunction_Check(func.get())) return eval_def(func.get(), args, na, pairs, nk);
  return do_call(func.get(), args, na, pairs, nk);
}

// The most arguments (and keywords) a call below takes: more than any call
// the modules write.
constexpr size_t kMostArguments = 12;

bool all_given(Args args, Kwargs kw) {
  for (PyObject* arg : args)
    if (!arg) return false;
  for (const auto& entry : kw)
    if (!entry.first || !entry.second) return false;
  return true;
}

Failure too_many() { return raise(PyExc_SystemError, "a call of more arguments than the layer lays out"); }

// The arguments laid out after a free slot, the keywords as pairs.
struct Laid {
  PyObject* slots[kMostArguments + 1];
  PyObject* pairs[2 * kMostArguments];
  Py_ssize_t na = 0, nk = 0;

  void lay(Args args, Kwargs kw) {
    for (PyObject* arg : args) slots[1 + na++] = arg;
    for (const auto& entry : kw) {
      pairs[2 * nk] = entry.first;
      pairs[2 * nk + 1] = entry.second;
      ++nk;
    }
  }
};

// The def that o.name would bind to o, when o's type reads attributes with
// the generic look-up and finds a def in the class that the instance dict
// does not shadow: that bound method, once the call unpacks it, is the def
// called with o first. Borrowed; NULL otherwise, with nothing raised.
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

Object call_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* kw) {
  if (!kw || !PyDict_Check(kw)) return call_def_pairs(f, args, count, nullptr, 0);
  // The keywords as key, value pairs, each held while the call binds them,
  // as the function's own call takes them from a dict.
  HeldPairs keywords(kw);
  if (!keywords.items()) return Object();
  return call_def_pairs(f, args, count, keywords.items(), keywords.count());
}

// A def called through PyObject_Call: the call's level, then its frame.
Object call_def_pairs(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs, Py_ssize_t npairs) {
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return Object();
  Object done = eval_def(f, args, count, pairs, npairs);
  Py_LeaveRecursiveCall();
  return done;
}

Object call_with(PyObject* f, PyObject* args, PyObject* kw) {
  if (!f) return Object();
  if (!args && !(args = empty_tuple())) return Object();
  return check(PyObject_Call(f, args, kw));
}

Object call(PyObject* f, Args args, Kwargs kw) {
  if (!f || !all_given(args, kw)) return Object();
  if (args.size() > kMostArguments || kw.size() > kMostArguments) return too_many();
  Laid laid;
  laid.lay(args, kw);
  return call_function(f, laid.slots, laid.na, laid.pairs, laid.nk);
}

Object call_array(PyObject* f, PyObject* const* args, Py_ssize_t na, PyObject* const* pairs, Py_ssize_t nk) {
  if (!f) return Object();
  if (na > static_cast<Py_ssize_t>(kMostArguments) || nk > static_cast<Py_ssize_t>(kMostArguments))
    return too_many();
  for (Py_ssize_t i = 0; i < na; ++i)
    if (!args[i]) return Object();
  for (Py_ssize_t i = 0; i < 2 * nk; ++i)
    if (!pairs[i]) return Object();
  PyObject* slots[kMostArguments + 1];
  for (Py_ssize_t i = 0; i < na; ++i) slots[1 + i] = args[i];
  return call_function(f, slots, na, pairs, nk);
}

Object call_method(PyObject* o, PyObject* name, Args args, Kwargs kw) {
  if (!o || !name || !all_given(args, kw)) return Object();
  if (args.size() > kMostArguments || kw.size() > kMostArguments) return too_many();
  Laid laid;
  laid.lay(args, kw);
  if (PyObject* def = method_def(o, name)) {
    // The bound method the look-up would make, unpacked at once.
    Object held = borrow(def);
    laid.slots[0] = o;
    return eval_def(def, laid.slots, laid.na + 1, laid.pairs, laid.nk);
  }
  Object method = attr(o, name);
  if (!method) return method;
  return call_function(method.get(), laid.slots, laid.na, laid.pairs, laid.nk);
}

Object keywords_unpacked(PyObject* callee, PyObject* mapping) {
  if (PyDict_Check(mapping)) return borrow(mapping);
  Object copy = check(PyDict_New());
  if (!copy) return copy;
  if (PyDict_Update(copy.get(), mapping) != 0) {
    if (PyErr_ExceptionMatches(PyExc_AttributeError))
      PyErr_Format(PyExc_TypeError, "%.200s%.200s argument after ** must be a mapping, not %.200s",
                   PyEval_GetFuncName(callee), PyEval_GetFuncDesc(callee), Py_TYPE(mapping)->tp_name);
    return Object();
  }
  return copy;
}

Object call_unpacking(PyObject* f, PyObject* mapping) {
  if (!f || !mapping) return Object();
  Object self, func = borrow(f);
  if (PyMethod_Check(f) && PyMethod_GET_SELF(f)) {
    self = borrow(PyMethod_GET_SELF(f));
    func = borrow(PyMethod_GET_FUNCTION(f));
  }
  Object keywords = keywords_unpacked(func.get(), mapping);
  if (!keywords) return keywords;
  PyObject* instance = self.get();
  Object positional = instance ? tuple_of(&instance, 1) : borrow(empty_tuple());
  if (!positional) return positional;
  if (PyCFunction_Check(func.get()))
    return c_traced(func.get(), [&] { return check(PyCFunction_Call(func.get(), positional.get(), keywords.get())); });
  return check(PyObject_Call(func.get(), positional.get(), keywords.get()));
}

CallLevel::CallLevel() : entered_(!Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) {}

CallLevel::~CallLevel() {
  if (entered_) Py_LeaveRecursiveCall();
}

}  // namespace pyl
