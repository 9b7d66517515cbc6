// Initialisers as defs, and the class call's own path (initialiser.h).
// What the interpreter does, which this file relies on (CPython 2.7's
// Objects/typeobject.c, funcobject.c, classobject.c, abstract.c and
// Python/ceval.c, the same from 2.7.0 to 2.7.18):
// - type_call makes the instance with tp_new and then calls
//   Py_TYPE(obj)->tp_init(obj, args, kwds) with the tuple and dict it was
//   called with (kwds NULL when there are no keywords; for C(**row), row
//   itself). Nothing else calls the tp_init of a class that a class
//   statement made.
// - The slot of such a class is chosen by update_one_slot from what
//   _PyType_Lookup finds for "__init__": for a def, slot_tp_init. type_new
//   does so for every new class (fixup_slot_dispatchers), type_setattro for
//   an assignment to __init__ (or its deletion) on the class or any base
//   (update_slot, through every subclass), type_set_bases for new bases
//   (update_all_slots). So the class_call below, put in place of
//   slot_tp_init only, is taken away by every change through which the
//   interpreter would choose again, and it is never inherited: a subclass
//   gets slot_tp_init. A class that still has it is one whose tp_init would
//   be slot_tp_init under plain Python in that same state (a change behind
//   the interpreter's back reaches neither).
// - slot_tp_init: meth = _PyType_Lookup(Py_TYPE(self), "__init__") bound by
//   its tp_descr_get (a def: a bound method); PyObject_Call(meth, args,
//   kwds), which spends one recursion level (" while calling a Python
//   object"); then a result other than None is a TypeError.
// - The bound method's call (instancemethod_call) calls
//   PyObject_Call(def, (self,) + args, kwds): a second level.
// - function_call reads kwds, a dict, with PyDict_Next into key, value
//   pairs (a non-dict kwds is ignored) and runs PyEval_EvalCodeEx with
//   them, the def's globals and current defaults. There the binding of a
//   def (self[, p], **kwargs): a new dict for **kwargs; each key that is a
//   str or unicode compared with the parameter names by identity, then by
//   PyObject_RichCompareBool, whose PyObject_RichCompare spends a level
//   (" in cmp") for the moment it compares; a match bound to its parameter
//   (an error when bound already), any other key inserted into **kwargs
//   (PyDict_SetItem) in that order; then defaults for what is unbound. Its
//   errors come before the frame runs and add no traceback entry.
// - PyEval_EvalFrameEx spends a level ("") for the frame, and calls the
//   trace and profile functions only when tstate->use_tracing is set.
// - A call from bytecode (CALL_FUNCTION and its _VAR/_KW forms) of a bound
//   method with a self unpacks it (self first) and calls the function: a
//   def with its arguments on the stack (fast_function) with no level of
//   its own, else, and for `**`, through ext_do_call: a PyCFunction with no
//   level, anything else through PyObject_Call. ext_do_call hands a dict
//   of `**` on as it is, and makes a new one, with PyDict_Update, of any
//   other mapping.
#include "initialiser.h"

#include <cstring>

#include "handover.h"
#include "ops.h"
#include "signature.h"
#include "super.h"
#include "tracing.h"

namespace pyl {

namespace {

// ---------------------------------------------------------------- the def

// The def's code and entry are those of every def made at import
// (handover.h); its locals are self, the parameter if any, and kwargs.
constexpr int kMostLocals = 3;

const InitialiserDef& definition(const Function& fn) { return *static_cast<const InitialiserDef*>(fn.def->data); }
int locals_of(const InitialiserDef& init) { return init.parameter ? 3 : 2; }

// The body on the def frame's locals. kwargs is the dict the binding made,
// unless a trace function's 'call' event put something else in its place.
Object initialiser_body(const Function& fn, PyObject* const* locals) {
  const InitialiserDef& init = definition(fn);
  PyObject* d = locals[locals_of(init) - 1];
  if (!PyDict_Check(d)) return raise(PyExc_TypeError, "an initialiser's kwargs must be a dict");
  Keywords kwargs(d);
  CallBuiltins builtins(fn.globals);  // those of its def's frame, the caller
  if (!builtins) return Object();
  return init.body(fn, locals[0], &locals[1], kwargs);
}

// The Function whose body `code` runs, when `code` is an initialiser's def's.
const Function* body_of(PyCodeObject* code) { return body_run_by(code, initialiser_body); }

// The names a def's binding compares keywords with (interned, as the
// code's co_varnames are).
PyObject* const* parameter_names(PyCodeObject* code) { return &PyTuple_GET_ITEM(code->co_varnames, 0); }

}  // namespace

namespace {

struct Names {
  const char* names[2];
};

}  // namespace

InitialiserDef::InitialiserDef(InitialiserBody body_, int line_, const char* parameter_)
    : body(body_),
      line(line_),
      parameter(parameter_),
      function{"__init__", run_initialiser, this},
      signature("__init__", Names{{"self", parameter_}}.names, parameter_ ? 2 : 1, OtherKeywords::Gathered) {}

Object run_initialiser(const Function& fn, PyObject* args, PyObject* kw) {
  const InitialiserDef& init = definition(fn);
  Arguments bound = init.signature.bind(fn, args, kw);
  if (failed(bound)) return Object();
  Keywords kwargs(bound.kwargs.get());
  PyObject* parameter = init.parameter ? bound[1] : nullptr;
  return init.body(fn, bound[0], &parameter, kwargs);
}

Object make_initialiser(const InitialiserDef& init, const Site& site, const char* owner, PyObject* defaults) {
  const int n = locals_of(init);
  const char* names[kMostLocals] = {"self", init.parameter, "kwargs"};
  names[n - 1] = "kwargs";
  const DefKind kind{initialiser_body, n - 1, CO_VARKEYWORDS};
  return make_handing_def(kind, make_function(init.function, site, owner), names, static_cast<size_t>(n), site,
                          init.line, defaults);
}

// ------------------------------------------------------- the class call

namespace {

// The interpreter's slot_tp_init, learnt from a class of its own making
// (NULL until then), and the name it looks up, made with it.
initproc interpreter_init = nullptr;
PyObject* init_name = nullptr;

bool learn_interpreter_init(PyObject* def) {
  if (interpreter_init) return true;
  if (!init_name && !(init_name = intern("__init__").release())) return false;
  Object probe = check(PyObject_CallFunction(reinterpret_cast<PyObject*>(&PyType_Type), const_cast<char*>("s(O){sOss}"),
                                             "initialiser", reinterpret_cast<PyObject*>(&PyBaseObject_Type),
                                             "__init__", def, "__module__", "pyl"));
  if (!probe) return false;
  if (PyType_Check(probe.get())) interpreter_init = reinterpret_cast<PyTypeObject*>(probe.get())->tp_init;
  if (!interpreter_init) return raise(PyExc_SystemError, "a class with a def __init__ has no slot for it");
  return true;
}

// Leaves the recursion levels a path entered.
void leave(int levels) {
  while (levels-- > 0) Py_LeaveRecursiveCall();
}

// What slot_tp_init makes of the result: None, or a TypeError.
int finished(const Object& done) {
  if (!done) return -1;
  if (done.get() == Py_None) return 0;
  PyErr_Format(PyExc_TypeError, "__init__() should return None, not '%.200s'", Py_TYPE(done.get())->tp_name);
  return -1;
}

// The parameter after self that a call with `args` (the positional
// arguments after self) binds without keywords: the one given, or the
// last default. False when the binding of those would be an error.
bool parameter_bound(const InitialiserDef& init, PyObject* def, PyObject* args, PyObject** parameter) {
  const Py_ssize_t given = PyTuple_GET_SIZE(args);
  *parameter = nullptr;
  if (!init.parameter) return given == 0;
  if (given > 1) return false;
  if (given == 1) {
    *parameter = PyTuple_GET_ITEM(args, 0);
    return true;
  }
  PyObject* defaults = PyFunction_GET_DEFAULTS(def);
  if (!defaults || !PyTuple_Check(defaults) || PyTuple_GET_SIZE(defaults) == 0) return false;
  *parameter = PyTuple_GET_ITEM(defaults, PyTuple_GET_SIZE(defaults) - 1);
  return true;
}

bool all_exact_str(PyObject* dict) {
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (PyDict_Next(dict, &pos, &key, &value))
    if (!PyString_CheckExact(key)) return false;
  return true;
}

// The body's outcome, once the profile function set while it ran (by host
// code it called: none was set when the path was taken; the caller calls
// this only when one is set now) has been told of the return of the def's
// frame, as the interpreter tells it at the end of every frame: a frame of
// the def made now, the thread's current one while the profile function
// runs, its back the caller's, its locals what the body leaves in them
// (self, the parameter, kwargs). An error of the profile function takes the
// outcome's place. Without memory for the frame the event is not given and
// the outcome stands. `code` is the def's code when the call started (held
// by the caller, as the frame would hold it): the body may have put another
// in the def since.
Object told_return(PyCodeObject* code, PyObject* globals, PyObject* self, PyObject* parameter, Keywords& kwargs,
                   Object done) {
  PyThreadState* thread = PyThreadState_GET();
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  if (!done) PyErr_Fetch(&type, &value, &traceback);
  PyFrameObject* frame = PyFrame_New(thread, code, globals, nullptr);
  PyObject* d = frame ? kwargs.shown() : nullptr;
  int status = 0;
  if (d) {
    const int n = code->co_nlocals - 1;  // and `handed`, unbound
    PyObject* locals[kMostLocals] = {self, parameter, d};
    locals[n - 1] = d;
    for (int i = 0; i < n; ++i) {
      Py_XINCREF(locals[i]);
      frame->f_localsplus[i] = locals[i];
    }
    frame->f_lasti = done ? kReturnOffset : kReraiseOffset;
    thread->frame = frame;
    status = trace_event(thread->c_profilefunc, thread->c_profileobj, frame, PyTrace_RETURN, done.get());
    thread->frame = frame->f_back;
  } else {
    PyErr_Clear();
  }
  Py_XDECREF(frame);
  if (status == 0) {
    if (!done) PyErr_Restore(type, value, traceback);
    return done;
  }
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  return Object();
}

// The body, entered where the def's frame would run its first
// instruction: the evaluation loop runs the calls pending then (a signal's
// handler queued while the call was bound, or while the instance was made
// or the caller's `**` mapping read), and one that fails ends the frame
// there, its traceback entry at the def's line, before the body starts.
Object started(const Function& fn, PyObject* self, PyObject** parameter, Keywords& kwargs) {
  if (!pending_calls_run()) return fn.fail(definition(fn).line);
  return definition(fn).body(fn, self, parameter, kwargs);
}

// The class call bound the general way: the def's binding as the
// interpreter does it (Signature), with one difference kept on purpose:
// where a keyword's insertion into **kwargs fails (a key's __hash__ or
// __eq__ raising), 2.7 binds on with the error set and reports it later
// (or crashes in a collection meanwhile); this stops at the error. Taken
// only for keywords that are not all exact str, the only ones whose
// insertion runs code. The levels, the frame-less body and the release of
// the locals are those of bound_here.
int bound_generally(const Function& fn, PyObject* def, PyObject* self, PyObject* args, PyObject* kwds) {
  const InitialiserDef& init = definition(fn);
  Object held_def = borrow(def);
  Object held_code = borrow(PyFunction_GET_CODE(def));  // the frame's: read before the binding, as function_call does
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return -1;
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return leave(1), -1;
  int status = -1;
  {
    CallBuiltins builtins(fn.globals);  // the frame's, made before the binding
    if (!builtins) return leave(2), -1;
    Arguments bound = init.signature.bind(self, args, kwds, PyFunction_GET_DEFAULTS(def));
    if (failed(bound)) return leave(2), -1;
    if (Py_EnterRecursiveCall(const_cast<char*>(""))) return leave(2), -1;
    Keywords kwargs(bound.kwargs.get());
    PyObject* parameter = init.parameter ? bound[1] : nullptr;
    Object done = started(fn, bound[0], &parameter, kwargs);
    if (PyThreadState_GET()->c_profilefunc)
      done = told_return(reinterpret_cast<PyCodeObject*>(held_code.get()), fn.globals, bound[0], parameter, kwargs,
                         std::move(done));
    status = finished(done);
  }
  leave(3);
  return status;
}

// slot_tp_init with the def `def` of the Function fn found for __init__,
// played out here when that is provably the same: the call's positional
// arguments are at most the def's parameters after self, the parameter
// that none gives has a default, and Keywords::take takes the keywords
// (every key an exact str naming no parameter): then the binding cannot
// fail and runs no code, and **kwargs would be the caller's keys inserted
// in the order of its dict, which take lays out as that insertion would.
// The levels are entered as the interpreter enters them (the bound
// method's PyObject_Call, the def's, then the frame's), the keywords
// released with the frame's locals, and the body run with no frame: with
// no trace or profile function set and nobody holding **kwargs or the
// frame, nothing can tell. Keywords that are not all exact str are bound
// the general way; any other call is slot_tp_init's.
int bound_here(const Function& fn, PyObject* def, PyObject* self, PyObject* args, PyObject* kwds) {
  if (kwds && !PyDict_Check(kwds)) return interpreter_init(self, args, kwds);  // function_call ignores it
  const InitialiserDef& init = definition(fn);
  PyObject* parameter;
  if (parameter_bound(init, def, args, &parameter)) {
    Object held_def = borrow(def);  // as the bound method holds it
    Object held_parameter = borrow(parameter);
    if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return -1;
    if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return leave(1), -1;
    auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(def));
    Object held_code = borrow(reinterpret_cast<PyObject*>(code));  // as the frame holds it
    Keywords kwargs;
    if (kwargs.take(kwds, parameter_names(code), static_cast<size_t>(code->co_argcount))) {
      CallBuiltins builtins(fn.globals);  // the frame's, made before the binding
      if (!builtins) return leave(2), -1;
      // The binding compares each keyword with the parameter names
      // (PyObject_RichCompareBool, whose comparison spends a level " in
      // cmp" for the moment it takes); then the frame's level.
      if (!kwargs.empty()) {
        if (Py_EnterRecursiveCall(const_cast<char*>(" in cmp"))) return leave(2), -1;
        Py_LeaveRecursiveCall();
      }
      if (Py_EnterRecursiveCall(const_cast<char*>(""))) return leave(2), -1;
      Object done = started(fn, self, &parameter, kwargs);
      if (PyThreadState_GET()->c_profilefunc)
        done = told_return(code, fn.globals, self, parameter, kwargs, std::move(done));
      const int status = finished(done);
      kwargs.release();
      leave(3);
      return status;
    }
    leave(2);
  }
  if (kwds && !all_exact_str(kwds)) return bound_generally(fn, def, self, args, kwds);
  return interpreter_init(self, args, kwds);
}

// The tp_init of a class made with an initialiser's def. The path of its
// own is taken only with no trace or profile function set (they see the
// def's frame, as they would see plain Python's) and while
// _PyType_Lookup, as slot_tp_init would ask it, finds a def whose code is
// an initialiser's, with the globals of that initialiser's module (which
// its frame's built-ins come from).
int class_call(PyObject* self, PyObject* args, PyObject* kwds) {
  if (!PyThreadState_GET()->use_tracing && PyTuple_Check(args)) {
    PyObject* def = _PyType_Lookup(Py_TYPE(self), init_name);  // made before the class had this slot
    if (def && PyFunction_Check(def)) {
      const Function* fn = body_of(reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(def)));
      if (fn && PyFunction_GET_GLOBALS(def) == fn->globals) return bound_here(*fn, def, self, args, kwds);
    }
  }
  return interpreter_init(self, args, kwds);
}

}  // namespace

bool bind_class_calls(PyObject* cls) {
  if (!PyType_Check(cls)) return true;
  auto* type = reinterpret_cast<PyTypeObject*>(cls);
  PyObject* def = PyDict_GetItemString(type->tp_dict, "__init__");
  if (!def || !PyFunction_Check(def) || !learn_interpreter_init(def)) return PyErr_Occurred() == nullptr;
  if (type->tp_init == interpreter_init) type->tp_init = class_call;
  return true;
}

void rebind_kwargs(const Function& fn, Keywords& kwargs, PyObject* value) {
  kwargs.rebind(value);
  rebind_local(fn, static_cast<size_t>(locals_of(definition(fn)) - 1), value);
}

// ------------------------------------------------------ the base's call

namespace {

// What super(<own class>, self).__init__ is: a def that super's walk
// found, to be called with self first, or whatever the attribute gave.
struct Base {
  Object def;
  Object bound;
};

bool find_base(const Function& fn, PyObject* self, Base* base) {
  PyObject* name = PYL_NAME("__init__");
  Object super = global(fn.globals, PYL_NAME("super"));
  if (!super) return false;
  Object own = global(fn.globals, fn.owner);
  if (!own || !name) return false;
  bool walked, failed;
  Object found = super_found(super.get(), own.get(), self, name, &walked, &failed);
  if (failed) return false;
  if (walked && found && PyFunction_Check(found.get())) {
    base->def = std::move(found);
    return true;
  }
  base->bound = super_bound(std::move(found), walked, super.get(), own.get(), self, name);
  return static_cast<bool>(base->bound);
}

// def(self, **kwargs), or the bound callee(**kwargs), the keywords in the
// order of kwargs: what `super(...).__init__(**kwargs)` does. The opcode
// unpacks a bound method (self first); ext_do_call's PyObject_Call of the
// def spends one level and function_call runs its code with its current
// defaults (its binding and frame spend their own, inside
// PyEval_EvalCodeEx).
Object call_base(const Base& base, PyObject* self, Keywords& kwargs) {
  if (base.def) {
    Py_ssize_t count;
    if (PyObject* const* pairs = kwargs.laid_out(&count)) return call_def_pairs(base.def.get(), &self, 1, pairs, count);
    HeldPairs held(kwargs.dict());
    if (!held.items()) return Object();
    return call_def_pairs(base.def.get(), &self, 1, held.items(), held.count());
  }
  PyObject* d = kwargs.dict();
  if (!d) return Object();
  return call_unpacking(base.bound.get(), d);
}

}  // namespace

Object base_init(const Function& fn, PyObject* self, Keywords& kwargs) {
  Base base;
  if (!find_base(fn, self, &base)) return Object();
  return call_base(base, self, kwargs);
}

Object base_init_with(const Function& fn, PyObject* self, PyObject* mapping) {
  if (PyDict_Check(mapping)) {
    Keywords as_it_is(mapping);
    return base_init(fn, self, as_it_is);
  }
  Base base;
  if (!find_base(fn, self, &base)) return Object();
  // The callee `**` names: what the opcode calls, a bound method unpacked.
  PyObject* callee = base.def ? base.def.get() : base.bound.get();
  if (PyMethod_Check(callee) && PyMethod_GET_SELF(callee)) callee = PyMethod_GET_FUNCTION(callee);
  Object copy = keywords_unpacked(callee, mapping);
  if (!copy) return copy;
  Keywords keywords(copy.get());
  return call_base(base, self, keywords);
}

}  // namespace pyl
