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

// The code of every initialiser's def, for its n locals (self, the
// parameter if any, kwargs):
//      LOAD_CONST     1 (the body's entry)
//      LOAD_FAST      0 .. n-1
//      BUILD_TUPLE    n
//      BINARY_SUBSCR                 entry[(self, ..., kwargs)]
//      DUP_TOP
//      LOAD_CONST     0 (None)
//      COMPARE_OP     is
//      POP_JUMP_IF_FALSE failed
//      RETURN_VALUE
//  failed:
//      UNPACK_SEQUENCE 3
//      END_FINALLY
//      LOAD_CONST     0 (None)
//      RETURN_VALUE
// The entry returns None, or, when the body failed, the failure handed
// back (handover.h): the method's own entry, which the body added, is the
// only one. The entry is subscripted, not called, for the reasons of
// method_def.cpp: BINARY_SUBSCR spends no recursion level and gives a
// profiler no 'c_call' and 'c_return' events inside the def's frame, which
// the source's own def does not give.
constexpr int kMostLocals = 3;

// Where BINARY_SUBSCR stands in the code of n locals.
constexpr int subscript_offset(int n) { return 3 + 3 * n + 3; }

// The code string for n locals, made once and shared by every def of that
// shape (NULL, with the error set, when it cannot be made now).
PyObject* bytecode(int n) {
  static PyObject* made[kMostLocals + 1];
  if (made[n]) return made[n];
  unsigned char code[64];
  size_t at = 0;
  auto op = [&](unsigned char opcode) { code[at++] = opcode; };
  auto arg = [&](unsigned char opcode, int value) {
    code[at++] = opcode;
    code[at++] = static_cast<unsigned char>(value & 0xff);
    code[at++] = static_cast<unsigned char>(value >> 8);
  };
  arg(kLoadConst, 1);
  for (int i = 0; i < n; ++i) arg(kLoadFast, i);
  arg(kBuildTuple, n);
  op(kBinarySubscr);
  op(kDupTop);
  arg(kLoadConst, 0);
  arg(kCompareOp, kIs);
  const int failed = static_cast<int>(at) + 3 + 1;  // after the jump and RETURN_VALUE
  arg(kPopJumpIfFalse, failed);
  op(kReturnValue);
  arg(kUnpackSequence, 3);
  op(kEndFinally);
  arg(kLoadConst, 0);
  op(kReturnValue);
  made[n] = PyString_FromStringAndSize(reinterpret_cast<const char*>(code), static_cast<Py_ssize_t>(at));
  return made[n];
}

// What the code subscripts: the method's Function, whose body runs with the
// def's locals given as the key.
struct Entry {
  PyObject_HEAD
  PyObject* function;
};

PyTypeObject entry_type_object;  // zero-initialised; made ready on first use
bool entry_type_ready = false;

const InitialiserDef& definition(const Function& fn) { return *static_cast<const InitialiserDef*>(fn.def->data); }
int locals_of(const InitialiserDef& init) { return init.parameter ? 3 : 2; }

// The Function whose body `code` runs, when `code` is an initialiser's:
// its constants are None and an entry of ours, and every field that
// decides what it does is what make_initialiser gave it (a code object is
// immutable, so these hold for good). NULL otherwise.
const Function* body_of(PyCodeObject* code) {
  PyObject* constants = code->co_consts;
  if (!PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2 || PyTuple_GET_ITEM(constants, 0) != Py_None)
    return nullptr;
  PyObject* entry = PyTuple_GET_ITEM(constants, 1);
  if (Py_TYPE(entry) != &entry_type_object) return nullptr;
  const auto* fn = reinterpret_cast<const Function*>(reinterpret_cast<Entry*>(entry)->function);
  const int n = locals_of(definition(*fn));
  const int kinds = CO_VARARGS | CO_VARKEYWORDS | CO_GENERATOR;
  if (code->co_code != bytecode(n) || code->co_argcount != n - 1 || (code->co_flags & kinds) != CO_VARKEYWORDS ||
      code->co_nlocals != n || PyTuple_GET_SIZE(code->co_cellvars) || PyTuple_GET_SIZE(code->co_freevars))
    return nullptr;
  return fn;
}

// The names a def's binding compares keywords with (interned, as the
// code's co_varnames are).
PyObject* const* parameter_names(PyCodeObject* code) { return &PyTuple_GET_ITEM(code->co_varnames, 0); }

// The frame of an initialiser's code whose entry this is, when it is
// running its BINARY_SUBSCR now: a failure is then handed back to that
// frame, to be raised again as it is. NULL otherwise.
PyFrameObject* its_frame(const Function& fn) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != subscript_offset(locals_of(definition(fn)))) return nullptr;
  return body_of(frame->f_code) == &fn ? frame : nullptr;
}

PyObject* enter(PyObject* self, PyObject* args) {
  PyObject* function = reinterpret_cast<Entry*>(self)->function;
  const auto& fn = *reinterpret_cast<const Function*>(function);
  const InitialiserDef& init = definition(fn);
  const int n = locals_of(init);
  if (!PyTuple_CheckExact(args) || PyTuple_GET_SIZE(args) != n || !PyDict_Check(PyTuple_GET_ITEM(args, n - 1))) {
    PyErr_SetString(PyExc_TypeError, "an initialiser's body takes its def's locals: self, parameters, kwargs");
    return nullptr;
  }
  if (!fn.globals) {  // cleared by the collector, as garbage
    PyErr_SetString(PyExc_SystemError, "function has been cleared");
    return nullptr;
  }
  Object held = borrow(function);
  Keywords kwargs(PyTuple_GET_ITEM(args, n - 1));
  CallBuiltins builtins(fn.globals);  // those of its def's frame, the caller
  Object done = builtins ? init.body(fn, PyTuple_GET_ITEM(args, 0), &PyTuple_GET_ITEM(args, 1), kwargs) : Object();
  if (done) return done.release();
  PyFrameObject* frame = its_frame(fn);
  return frame ? handed_back(frame) : nullptr;
}

void entry_dealloc(PyObject* self) {
  Py_XDECREF(reinterpret_cast<Entry*>(self)->function);
  PyObject_Del(self);
}

PyMappingMethods entry_mapping = {nullptr, enter, nullptr};

PyTypeObject* entry_type() {
  PyTypeObject& t = entry_type_object;
  if (entry_type_ready) return &t;
  if (!t.tp_name) {
    Py_TYPE(&t) = &PyType_Type;
    Py_REFCNT(&t) = 1;
    t.tp_name = "pyx_initialiser_body";
    t.tp_basicsize = sizeof(Entry);
    t.tp_dealloc = entry_dealloc;
    t.tp_as_mapping = &entry_mapping;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
  }
  if (PyType_Ready(&t) < 0) return nullptr;
  entry_type_ready = true;
  return &t;
}

Object make_entry(Object function) {
  PyTypeObject* type = entry_type();
  if (!function || !type) return Object();
  auto* entry = PyObject_New(Entry, type);
  if (!entry) return Object();
  entry->function = function.release();
  return steal(reinterpret_cast<PyObject*>(entry));
}

}  // namespace

const Function* initialiser_run_by(PyCodeObject* code) { return body_of(code); }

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
  Object entry = make_entry(make_function(init.function, site, owner));
  Object constants = tuple({Py_None, entry.get()});
  Object names = tuple({});
  Object self = intern("self");
  Object parameter = init.parameter ? intern(init.parameter) : borrow(Py_None);
  Object kwargs = intern("kwargs");
  Object locals = init.parameter ? tuple({self.get(), parameter.get(), kwargs.get()}) : tuple({self.get(), kwargs.get()});
  Object file = bytes(site.file);
  Object name = intern("__init__");
  Object no_lines = bytes("");
  PyObject* code_string = bytecode(n);
  if (!constants || !names || !locals || !file || !name || !no_lines || !code_string) return Object();
  Object code = steal(reinterpret_cast<PyObject*>(
      PyCode_New(n - 1, n, n + 1, CO_OPTIMIZED | CO_NEWLOCALS | CO_VARKEYWORDS | CO_NOFREE, code_string,
                 constants.get(), names.get(), locals.get(), names.get(), names.get(), file.get(), name.get(),
                 init.line, no_lines.get())));
  if (!code) return code;
  Object def = check(PyFunction_New(code.get(), site.globals));
  if (def && defaults && PyFunction_SetDefaults(def.get(), defaults) < 0) return Object();
  return def;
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

// Where the def's frame stands when it returns: at RETURN_VALUE after the
// body's None, at END_FINALLY after a failure handed back.
constexpr int return_offset(int n) { return subscript_offset(n) + 11; }
constexpr int reraise_offset(int n) { return subscript_offset(n) + 15; }

// The body's outcome, once a profile function set while it ran (by host
// code it called: none was set when the path was taken) has been told of
// the return of the def's frame, as the interpreter tells it at the end of
// every frame: a frame of the def made now, the thread's current one while
// the profile function runs, its back the caller's, its locals what the
// body leaves in them (self, the parameter, kwargs). An error of the
// profile function takes the outcome's place. Without memory for the frame
// the event is not given and the outcome stands.
Object told_return(PyObject* def, PyObject* self, PyObject* parameter, Keywords& kwargs, Object done) {
  PyThreadState* thread = PyThreadState_GET();
  if (!thread->c_profilefunc) return done;
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  if (!done) PyErr_Fetch(&type, &value, &traceback);
  auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(def));
  PyFrameObject* frame = PyFrame_New(thread, code, PyFunction_GET_GLOBALS(def), nullptr);
  PyObject* d = frame ? kwargs.dict() : nullptr;
  int status = 0;
  if (d) {
    const int n = code->co_nlocals;
    PyObject* locals[kMostLocals] = {self, parameter, d};
    locals[n - 1] = d;
    for (int i = 0; i < n; ++i) {
      Py_XINCREF(locals[i]);
      frame->f_localsplus[i] = locals[i];
    }
    frame->f_lasti = done ? return_offset(n) : reraise_offset(n);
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
    status = finished(told_return(def, bound[0], parameter, kwargs, started(fn, bound[0], &parameter, kwargs)));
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
      const int status = finished(told_return(def, self, parameter, kwargs, started(fn, self, &parameter, kwargs)));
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
