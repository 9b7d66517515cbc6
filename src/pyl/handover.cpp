#include "handover.h"

#include "ops.h"
#include "signature.h"
#include "tracing.h"

namespace pyl {

namespace {

// The opcodes of 2.7 that the code is written in.
enum Opcode : unsigned char {
  kReturnValue = 83,
  kEndFinally = 88,
  kUnpackSequence = 92,
  kForIter = 93,
  kLoadConst = 100,
  kLoadFast = 124,
  kDeleteFast = 126,
};
constexpr size_t kHandedOffset = 7;
constexpr int kStackSize = 3;
constexpr const char* kHanded = "(handed)";
// The most locals before `handed`: every parameter, and a **kwargs.
constexpr size_t kMostLocals = kMaxParameters + 1;

// The code string for n locals before `handed` (handover.h), made once and
// shared by every def of that shape (NULL, with the error set, when it
// cannot be made now).
PyObject* bytecode(size_t n) {
  static PyObject* made[kMostLocals + 1];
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
  arg(kForIter, kHandedOffset - kReturnOffset);  // relative to the next opcode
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

// ------------------------------------------------------------- the entry

// What the def's code advances with FOR_ITER: the Function whose body runs
// on the locals of the def's frame, and the def's kind.
struct Entry {
  PyObject_HEAD
  PyObject* function;
  DefKind kind;
  size_t locals;  // before `handed`
};

PyTypeObject entry_type_object;  // zero-initialised; made ready on first use
bool entry_type_ready = false;

Entry* entry_of(PyCodeObject* code) {
  PyObject* constants = code->co_consts;
  if (!PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2 || PyTuple_GET_ITEM(constants, 0) != Py_None)
    return nullptr;
  PyObject* entry = PyTuple_GET_ITEM(constants, 1);
  if (Py_TYPE(entry) != &entry_type_object) return nullptr;
  auto* e = reinterpret_cast<Entry*>(entry);
  const int kinds = CO_VARARGS | CO_VARKEYWORDS | CO_GENERATOR;
  if (code->co_code != bytecode(e->locals) || code->co_argcount != e->kind.argcount ||
      (code->co_flags & kinds) != e->kind.flags || code->co_nlocals != static_cast<int>(e->locals) + 1 ||
      !PyTuple_Check(code->co_cellvars) || PyTuple_GET_SIZE(code->co_cellvars) ||
      !PyTuple_Check(code->co_freevars) || PyTuple_GET_SIZE(code->co_freevars))
    return nullptr;
  return e;
}

// The frame of the def whose entry this is, when that frame is running its
// FOR_ITER now. NULL otherwise (the entry advanced by anyone else).
PyFrameObject* its_frame(Entry* entry) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != kBodyOffset || entry_of(frame->f_code) != entry) return nullptr;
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

// tp_iternext: the body run on the locals of the def's frame.
PyObject* enter(PyObject* self) {
  auto* entry = reinterpret_cast<Entry*>(self);
  PyFrameObject* frame = its_frame(entry);
  if (!frame) {
    PyErr_SetString(PyExc_TypeError, "a method's body runs in its def's frame only");
    return nullptr;
  }
  const size_t n = entry->locals;
  PyObject* locals[kMostLocals];
  for (size_t i = 0; i < n; ++i) {
    locals[i] = frame->f_localsplus[i];
    if (!locals[i]) {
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
  const auto& fn = *reinterpret_cast<const Function*>(entry->function);
  if (!fn.globals) {  // cleared by the collector, as garbage
    PyErr_SetString(PyExc_SystemError, "function has been cleared");
    return nullptr;
  }
  for (size_t i = 0; i < n; ++i) Py_INCREF(locals[i]);
  Object held = borrow(entry->function);
  PyObject* result = entry->kind.body(fn, locals).release();
  // NULL with no error set, the failure in `handed`: the end, on which
  // FOR_ITER jumps there; NULL with the error set when it stays set.
  if (!result) hand_back(frame, n);
  for (size_t i = 0; i < n; ++i) Py_DECREF(locals[i]);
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
    t.tp_name = "pyx_body";
    t.tp_basicsize = sizeof(Entry);
    t.tp_dealloc = entry_dealloc;
    t.tp_iternext = enter;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
  }
  if (PyType_Ready(&t) < 0) return nullptr;
  entry_type_ready = true;
  return &t;
}

Object make_entry(const DefKind& kind, Object function, size_t locals) {
  PyTypeObject* type = entry_type();
  if (!function || !type) return Object();
  auto* entry = PyObject_New(Entry, type);
  if (!entry) return Object();
  entry->function = function.release();
  entry->kind = kind;
  entry->locals = locals;
  return steal(reinterpret_cast<PyObject*>(entry));
}

// ------------------------------------------------------ the hand-back

PyObject* taken() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  if (type && traceback && (PyExceptionClass_Check(type) || PyString_Check(type))) {
    if (PyObject* failure = PyTuple_New(3)) {
      PyTuple_SET_ITEM(failure, 0, type);
      PyTuple_SET_ITEM(failure, 1, value ? value : (Py_INCREF(Py_None), Py_None));
      PyTuple_SET_ITEM(failure, 2, traceback);
      return failure;
    }
    PyErr_Clear();
  }
  PyErr_Restore(type, value, traceback);
  return nullptr;
}

}  // namespace

Object make_handing_def(const DefKind& kind, Object function, const char* const* names, size_t count,
                        const Site& site, int line, PyObject* defaults) {
  if (count > kMostLocals) return raise(PyExc_SystemError, "a def made at import has too many locals");
  Object name = function ? intern(reinterpret_cast<Function*>(function.get())->def->name) : Object();
  Object entry = make_entry(kind, std::move(function), count);
  Object constants = tuple({Py_None, entry.get()});
  Object none = tuple({});
  Object locals = check(PyTuple_New(static_cast<Py_ssize_t>(count) + 1));
  for (size_t i = 0; locals && i <= count; ++i) {
    Object local = intern(i < count ? names[i] : kHanded);
    if (!local) return local;
    PyTuple_SET_ITEM(locals.get(), static_cast<Py_ssize_t>(i), local.release());
  }
  Object file = bytes(site.file);
  Object no_lines = bytes("");
  PyObject* code_string = bytecode(count);
  if (!name || !constants || !none || !locals || !file || !no_lines || !code_string) return Object();
  Object code = steal(reinterpret_cast<PyObject*>(
      PyCode_New(kind.argcount, static_cast<int>(count) + 1, kStackSize, CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE | kind.flags,
                 code_string, constants.get(), none.get(), locals.get(), none.get(), none.get(), file.get(),
                 name.get(), line, no_lines.get())));
  if (!code) return code;
  Object made = check(PyFunction_New(code.get(), site.globals));
  if (made && defaults && PyFunction_SetDefaults(made.get(), defaults) < 0) return Object();
  return made;
}

const Function* body_run_by(PyCodeObject* code, FrameBody body) {
  Entry* entry = entry_of(code);
  return entry && entry->kind.body == body ? reinterpret_cast<const Function*>(entry->function) : nullptr;
}

const Function* body_run_by(PyCodeObject* code) {
  Entry* entry = entry_of(code);
  return entry ? reinterpret_cast<const Function*>(entry->function) : nullptr;
}

bool runs_body_of(PyFrameObject* frame, const Function& fn) { return frame && body_run_by(frame->f_code) == &fn; }

void rebind_local(const Function& fn, size_t index, PyObject* value) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != kBodyOffset) return;
  Entry* entry = entry_of(frame->f_code);
  if (!entry || reinterpret_cast<const Function*>(entry->function) != &fn || index >= entry->locals) return;
  PyObject** slot = &frame->f_localsplus[index];
  PyObject* old = *slot;
  Py_INCREF(value);
  *slot = value;
  Py_XDECREF(old);
}

PyObject* handed_back(PyFrameObject* frame) {
  PyObject* failure = taken();
  PyThreadState* thread = PyThreadState_GET();
  if (!failure || !thread->c_tracefunc ||
      trace_event(thread->c_tracefunc, thread->c_traceobj, frame, PyTrace_EXCEPTION, failure) == 0)
    return failure;
  Py_DECREF(failure);
  return taken();
}

}  // namespace pyl
