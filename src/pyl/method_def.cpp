// Methods as defs (method_def.h). What the interpreter does, which this
// file relies on (CPython 2.7's Python/ceval.c, the same from 2.7.0 to
// 2.7.18):
// - FOR_ITER calls the tp_iternext of the object on top of the stack
//   directly: no recursion level, no trace or profile event (a call of a
//   PyCFunction would give a profiler 'c_call' and 'c_return' events inside
//   the method's frame, which a def's own code does not give). A result is
//   pushed above the iterator; NULL with no error set (or StopIteration,
//   cleared) pops the iterator and jumps; NULL with any other error unwinds
//   as an opcode's failure does.
// - f_lasti is the offset of the opcode being run while it runs (set before
//   each opcode that no PREDICT jumps to; only GET_ITER predicts FOR_ITER).
// - LOAD_FAST of a parameter that is not bound (a trace function's
//   'call' event can delete it from f_locals, which the trampoline writes
//   back) fails with UnboundLocalError "local variable '<name>' referenced
//   before assignment".
// - END_FINALLY re-raises a failure handed back (handover.h). A frame's
//   stack left with items is released with it.
#include "method_def.h"

#include "handover.h"
#include "ops.h"

namespace pyl {

namespace {

// The code of every such def, for its n parameters and one local more,
// `handed`, which no parameter can be named:
//    0 LOAD_CONST     1 (the body's entry)
//    3 FOR_ITER       handed        the body run on the frame's parameters
//    6 RETURN_VALUE                 the body's result
//  handed:
//    7 LOAD_FAST      n (handed)
//      DELETE_FAST    n
//      UNPACK_SEQUENCE 3
//      END_FINALLY
//      LOAD_CONST     0 (None)
//      RETURN_VALUE
// The entry, as the iterator FOR_ITER advances, runs the body and gives its
// result, or ends after it put in `handed` the body's failure handed back,
// which END_FINALLY raises again as it is. The result needs no test of what
// it is: FOR_ITER tells a result from the end by NULL alone (before, the
// entry was subscripted and its result compared with the entry by `is`,
// four opcodes more on every call). `handed` is cleared as soon as it is
// read: the frame, which a traceback's frames may have as their back, must
// not hold the traceback once it is raised again (a cycle, which would keep
// the parameters alive until a collection).
constexpr int kForIterOffset = 3;
constexpr size_t kHandedOffset = 7;
constexpr int kStackSize = 3;
constexpr const char* kHanded = "(handed)";

// The code string for n parameters, made once and shared by every def of
// that shape (NULL, with the error set, when it cannot be made now).
PyObject* bytecode(size_t n) {
  static PyObject* made[kMaxParameters + 1];
  if (made[n]) return made[n];
  unsigned char code[32];
  size_t at = 0;
  auto op = [&](unsigned char opcode) { code[at++] = opcode; };
  auto arg = [&](unsigned char opcode, size_t value) {
    code[at++] = opcode;
    code[at++] = static_cast<unsigned char>(value & 0xff);
    code[at++] = static_cast<unsigned char>(value >> 8);
  };
  arg(kLoadConst, 1);
  arg(kForIter, kHandedOffset - (kForIterOffset + 3));  // relative to the next opcode
  op(kReturnValue);
  arg(kLoadFast, n);
  arg(kDeleteFast, n);
  arg(kUnpackSequence, 3);
  op(kEndFinally);
  arg(kLoadConst, 0);
  op(kReturnValue);
  made[n] = PyString_FromStringAndSize(reinterpret_cast<const char*>(code), static_cast<Py_ssize_t>(at));
  return made[n];
}

const MethodDef& definition(const Function& fn) { return *static_cast<const MethodDef*>(fn.def->data); }

// ------------------------------------------------------------- the entry

// What the def's code advances with FOR_ITER: the method's Function,
// whose body runs on the parameters of the def's frame.
struct Entry {
  PyObject_HEAD
  PyObject* function;
};

PyTypeObject entry_type_object;  // zero-initialised; made ready on first use
bool entry_type_ready = false;

// The frame of the def whose entry this is, when that frame is running its
// FOR_ITER now: its code is the def's shape (the code string, the
// constants holding this very entry, the locals with `handed` after the
// parameters). NULL otherwise (the entry advanced by anyone else).
PyFrameObject* its_frame(PyObject* entry, size_t n) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != kForIterOffset) return nullptr;
  PyCodeObject* code = frame->f_code;
  PyObject* constants = code->co_consts;
  if (code->co_code != bytecode(n) || !PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2 ||
      PyTuple_GET_ITEM(constants, 1) != entry || code->co_nlocals != static_cast<int>(n) + 1)
    return nullptr;
  return frame;
}

// The failure that is set, put in the frame's `handed` for its code to
// raise again, with no error left set. Without memory for the triple
// (handed_back()) the error stays set, and FOR_ITER raises it as an
// opcode's failure: the frame adds an entry of its own, the one case with
// two.
void hand_back(PyFrameObject* frame, size_t n) {
  if (!PyErr_Occurred())  // what ceval says of a NULL without an error
    PyErr_SetString(PyExc_SystemError, "error return without exception set");
  PyObject* handed = handed_back(frame);
  if (!handed) {
    // FOR_ITER would take a StopIteration for the end of the iteration.
    if (PyErr_ExceptionMatches(PyExc_StopIteration)) PyErr_NoMemory();
    return;
  }
  PyObject** slot = &frame->f_localsplus[n];
  PyObject* old = *slot;
  *slot = handed;
  Py_XDECREF(old);
}

// tp_iternext: the body run on the parameters of the def's frame, held
// while it runs as LOAD_FAST would hold them on the frame's stack.
PyObject* enter(PyObject* self) {
  PyObject* function = reinterpret_cast<Entry*>(self)->function;
  const auto& fn = *reinterpret_cast<const Function*>(function);
  const MethodDef& def = definition(fn);
  PyFrameObject* frame = its_frame(self, def.count);
  if (!frame) {
    PyErr_SetString(PyExc_TypeError, "a method's body runs in its def's frame only");
    return nullptr;
  }
  PyObject* parameters[kMaxParameters];
  for (size_t i = 0; i < def.count; ++i) {
    parameters[i] = frame->f_localsplus[i];
    if (!parameters[i]) {
      PyObject* name = PyTuple_GetItem(frame->f_code->co_varnames, static_cast<Py_ssize_t>(i));
      if (name && PyString_Check(name))
        PyErr_Format(PyExc_UnboundLocalError, "local variable '%.200s' referenced before assignment",
                     PyString_AS_STRING(name));
      else if (!name)
        return nullptr;  // PyTuple_GetItem's IndexError
      else
        PyErr_SetString(PyExc_SystemError, "a parameter's name is not a str");
      return nullptr;
    }
  }
  if (!fn.globals) {  // cleared by the collector, as garbage
    PyErr_SetString(PyExc_SystemError, "function has been cleared");
    return nullptr;
  }
  for (size_t i = 0; i < def.count; ++i) Py_INCREF(parameters[i]);
  Object held = borrow(function);
  PyObject* result = def.body(fn, parameters).release();
  // NULL with no error set, the failure in `handed`: the end, on which
  // FOR_ITER jumps there; NULL with the error set when it stays set.
  if (!result) hand_back(frame, def.count);
  for (size_t i = 0; i < def.count; ++i) Py_DECREF(parameters[i]);
  return result;
}

void entry_dealloc(PyObject* self) {
  Py_XDECREF(reinterpret_cast<Entry*>(self)->function);
  PyObject_Del(self);
}

PyTypeObject* entry_type() {
  PyTypeObject& t = entry_type_object;
  if (entry_type_ready) return &t;
  if (!t.tp_name) {
    Py_TYPE(&t) = &PyType_Type;
    Py_REFCNT(&t) = 1;
    t.tp_name = "pyx_method_body";
    t.tp_basicsize = sizeof(Entry);
    t.tp_dealloc = entry_dealloc;
    t.tp_iternext = enter;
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

const Function* method_run_by(PyCodeObject* code) {
  PyObject* constants = code->co_consts;
  if (!PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2) return nullptr;
  PyObject* entry = PyTuple_GET_ITEM(constants, 1);
  if (Py_TYPE(entry) != &entry_type_object) return nullptr;
  return reinterpret_cast<const Function*>(reinterpret_cast<Entry*>(entry)->function);
}

namespace {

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
      signature(name, parameters.data(), count, OtherKeywords::Refused) {}

Object make_method(const MethodDef& def, const Site& site, const char* owner, PyObject* defaults) {
  Object entry = make_entry(make_function(def.function, site, owner, defaults));
  Object constants = tuple({Py_None, entry.get()});
  Object names = tuple({});
  Object locals = check(PyTuple_New(static_cast<Py_ssize_t>(def.count) + 1));
  for (size_t i = 0; locals && i <= def.count; ++i) {
    Object name = intern(i < def.count ? def.parameters[i] : kHanded);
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
      PyCode_New(n, n + 1, kStackSize, CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE, code_string, constants.get(), names.get(),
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
