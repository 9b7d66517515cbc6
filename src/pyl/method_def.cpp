// Methods as defs (method_def.h). What the interpreter does, which this
// file relies on (CPython 2.7's Python/ceval.c, the same from 2.7.0 to
// 2.7.18):
// - CALL_FUNCTION of an exact PyCFunction with no keywords calls it with
//   no recursion level of its own: a METH_O one with its one argument, any
//   other through PyCFunction_Call with the arguments as a tuple.
// - END_FINALLY pops the top of the stack: an int is a why code, and for
//   WHY_RETURN (8) the value under it is popped as the frame's return
//   value, the frame returning as RETURN_VALUE returns it (the trace and
//   profile functions are told the same); this is how a `return` inside
//   `try: ... finally:` ends. An exception class (or string) restores the
//   failure with the two items under it (handover.h).
// - When a frame's loop ends, the items left on its stack are released.
#include "method_def.h"

#include "handover.h"
#include "ops.h"

namespace pyl {

namespace {

// The code of every such def, for its n parameters:
//      LOAD_CONST     1 (the body's entry)
//      LOAD_FAST      0 .. n-1
//      CALL_FUNCTION  n
//      UNPACK_SEQUENCE 3
//      END_FINALLY
//      LOAD_CONST     0 (None)
//      RETURN_VALUE
// The entry returns (WHY_RETURN, result, None): END_FINALLY returns the
// result (the None left on the stack is released with the frame); or, when
// the body failed, the failure handed back, raised again as it is.
constexpr long kWhyReturn = 8;

// Where CALL_FUNCTION stands in the code of n parameters.
constexpr int call_offset(size_t n) { return 3 + 3 * static_cast<int>(n); }

// The code string for n parameters, made once and shared by every def of
// that shape (NULL, with the error set, when it cannot be made now).
PyObject* bytecode(size_t n) {
  static PyObject* made[kMaxParameters + 1];
  if (made[n]) return made[n];
  unsigned char code[64];
  size_t at = 0;
  auto op = [&](unsigned char opcode) { code[at++] = opcode; };
  auto arg = [&](unsigned char opcode, size_t value) {
    code[at++] = opcode;
    code[at++] = static_cast<unsigned char>(value & 0xff);
    code[at++] = static_cast<unsigned char>(value >> 8);
  };
  arg(kLoadConst, 1);
  for (size_t i = 0; i < n; ++i) arg(kLoadFast, i);
  arg(kCallFunction, n);
  arg(kUnpackSequence, 3);
  op(kEndFinally);
  arg(kLoadConst, 0);
  op(kReturnValue);
  made[n] = PyString_FromStringAndSize(reinterpret_cast<const char*>(code), static_cast<Py_ssize_t>(at));
  return made[n];
}

// WHY_RETURN as the interpreter's int, made with the first def.
PyObject* why_return = nullptr;

PyObject* enter_one(PyObject* self, PyObject* arg);
PyObject* enter_many(PyObject* self, PyObject* args);

const MethodDef& definition(const Function& fn) { return *static_cast<const MethodDef*>(fn.def->data); }

// The Function whose body `code` runs, when `code` is such a def's: its
// constants are None and an entry of ours, and every field that decides
// what it does is what make_method gave it (a code object is immutable, so
// these hold for good). NULL otherwise.
const Function* body_of(PyCodeObject* code) {
  PyObject* constants = code->co_consts;
  if (!PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2 || PyTuple_GET_ITEM(constants, 0) != Py_None)
    return nullptr;
  PyObject* entry = PyTuple_GET_ITEM(constants, 1);
  if (!PyCFunction_Check(entry)) return nullptr;
  PyCFunction meth = reinterpret_cast<PyCFunctionObject*>(entry)->m_ml->ml_meth;
  if (meth != enter_one && meth != enter_many) return nullptr;
  const auto* fn = reinterpret_cast<const Function*>(PyCFunction_GET_SELF(entry));
  const size_t n = definition(*fn).count;
  const int kinds = CO_VARARGS | CO_VARKEYWORDS | CO_GENERATOR;
  if (code->co_code != bytecode(n) || code->co_argcount != static_cast<int>(n) || (code->co_flags & kinds) ||
      code->co_nlocals != static_cast<int>(n) || PyTuple_GET_SIZE(code->co_cellvars) ||
      PyTuple_GET_SIZE(code->co_freevars))
    return nullptr;
  return fn;
}

// Whether the entry is being called by the CALL_FUNCTION of a frame of a
// def whose entry it is: then a failure is handed back to that frame, to be
// raised again as it is.
bool called_by_its_frame(const Function& fn) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != call_offset(definition(fn).count)) return false;
  return body_of(frame->f_code) == &fn;
}

// What the entry returns for the body's outcome. Called otherwise than by
// its frame (by someone who took it from the code's constants), it returns
// the same triple, and fails as the C API does.
PyObject* returned(const Function& fn, Object result) {
  if (!result) return called_by_its_frame(fn) ? handed_back() : nullptr;
  PyObject* triple = PyTuple_New(3);
  if (!triple) return nullptr;
  Py_INCREF(why_return);
  PyTuple_SET_ITEM(triple, 0, why_return);
  PyTuple_SET_ITEM(triple, 1, result.release());
  Py_INCREF(Py_None);
  PyTuple_SET_ITEM(triple, 2, Py_None);
  return triple;
}

bool cleared(const Function& fn) {
  if (fn.globals) return false;  // else cleared by the collector, as garbage
  PyErr_SetString(PyExc_SystemError, "function has been cleared");
  return true;
}

// The entries, a PyCFunction whose self is the method's Function: METH_O
// for a def of self alone (its call then makes no tuple), else METH_VARARGS.
PyObject* enter_one(PyObject* self, PyObject* arg) {
  const auto& fn = *reinterpret_cast<const Function*>(self);
  if (cleared(fn)) return nullptr;
  return returned(fn, definition(fn).body(fn, &arg));
}

PyObject* enter_many(PyObject* self, PyObject* args) {
  const auto& fn = *reinterpret_cast<const Function*>(self);
  const MethodDef& def = definition(fn);
  if (!PyTuple_Check(args) || PyTuple_GET_SIZE(args) != static_cast<Py_ssize_t>(def.count)) {
    PyErr_SetString(PyExc_TypeError, "a method's body takes its def's parameters");
    return nullptr;
  }
  if (cleared(fn)) return nullptr;
  return returned(fn, def.body(fn, &PyTuple_GET_ITEM(args, 0)));
}

// The Function's own call (when someone calls it rather than the def):
// binds as the def does and runs the body.
Object run_method(const Function& fn, PyObject* args, PyObject* kw) {
  const MethodDef& def = definition(fn);
  Arguments bound = def.signature.bind(fn, args, kw);
  if (failed(bound)) return Object();
  PyObject* parameters[kMaxParameters];
  for (size_t i = 0; i < def.count; ++i) parameters[i] = bound[i];
  return def.body(fn, parameters);
}

std::array<const char*, kMaxParameters> listed(std::initializer_list<const char*> names) {
  std::array<const char*, kMaxParameters> all{};
  size_t i = 0;
  for (const char* name : names)
    if (i < kMaxParameters) all[i++] = name;
  return all;
}

}  // namespace

MethodDef::MethodDef(const char* name, MethodBody body_, int line_, std::initializer_list<const char*> parameters_)
    : body(body_),
      line(line_),
      count(parameters_.size() < kMaxParameters ? parameters_.size() : kMaxParameters),
      parameters(listed(parameters_)),
      function{name, run_method, this},
      signature(name, parameters.data(), count, OtherKeywords::Refused),
      entry{name, count == 1 ? enter_one : enter_many, count == 1 ? METH_O : METH_VARARGS, nullptr} {}

Object make_method(const MethodDef& def, const Site& site, const char* owner, PyObject* defaults) {
  if (!why_return && !(why_return = PyInt_FromLong(kWhyReturn))) return Object();
  Object fn = make_function(def.function, site, owner, defaults);
  Object entry = fn ? check(PyCFunction_NewEx(&def.entry, fn.get(), nullptr)) : Object();
  Object constants = tuple({Py_None, entry.get()});
  Object names = tuple({});
  Object locals = check(PyTuple_New(static_cast<Py_ssize_t>(def.count)));
  for (size_t i = 0; locals && i < def.count; ++i) {
    Object name = intern(def.parameters[i]);
    if (!name) return name;
    PyTuple_SET_ITEM(locals.get(), static_cast<Py_ssize_t>(i), name.release());
  }
  Object file = bytes(site.file);
  Object name = intern(def.function.name);
  Object no_lines = bytes("");
  PyObject* code_string = bytecode(def.count);
  if (!constants || !names || !locals || !file || !name || !no_lines || !code_string) return Object();
  const int n = static_cast<int>(def.count);
  Object code = steal(reinterpret_cast<PyObject*>(
      PyCode_New(n, n, n + 3, CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE, code_string, constants.get(), names.get(),
                 locals.get(), names.get(), names.get(), file.get(), name.get(), def.line, no_lines.get())));
  if (!code) return code;
  Object made = check(PyFunction_New(code.get(), site.globals));
  if (made && defaults && PyFunction_SetDefaults(made.get(), defaults) < 0) return Object();
  return made;
}

Object make_method_property(PyObject* property, const MethodDef& getter, const Site& site, const char* owner) {
  if (!property) return Object();
  Object fget = make_method(getter, site, owner);
  if (!fget) return fget;
  return call(property, {fget.get()});
}

}  // namespace pyl
