// Methods as defs (method_def.h). What the interpreter does, which this
// file relies on (CPython 2.7's Python/ceval.c and Objects/abstract.c, the
// same from 2.7.0 to 2.7.18):
// - BINARY_SUBSCR calls PyObject_GetItem, which calls the container's
//   mp_subscript: no recursion level, no trace or profile event (a call of
//   a PyCFunction would give a profiler 'c_call' and 'c_return' events
//   inside the method's frame, which a def's own code does not give).
// - f_lasti is the offset of the opcode being run while it runs (set before
//   each opcode that no PREDICT jumps to; none jumps to BINARY_SUBSCR).
// - COMPARE_OP `is` and POP_JUMP_IF_TRUE on its bool run no code of the
//   objects compared.
// - END_FINALLY re-raises a failure handed back (handover.h); an int under
//   which the frame's stack holds a value is a why code, and for WHY_RETURN
//   (8) that value is returned as RETURN_VALUE returns it (how a `return`
//   inside `try: ... finally:` ends; the trace and profile functions are
//   told the same). A frame's stack left with items is released with it.
#include "method_def.h"

#include "handover.h"
#include "ops.h"

namespace pyl {

namespace {

// The code of every such def, for its n parameters and one local more,
// `handed`, which no parameter can be named:
//      LOAD_CONST     1 (the body's entry)
//      LOAD_FAST      0 .. n-1
//      BUILD_TUPLE    n              (not for n = 1)
//      BINARY_SUBSCR                 entry[self] or entry[(self, ...)]
//      DUP_TOP
//      LOAD_CONST     1
//      COMPARE_OP     is
//      POP_JUMP_IF_TRUE handed
//      RETURN_VALUE                  the body's result
//  handed:
//      POP_TOP
//      LOAD_FAST      n (handed)
//      DELETE_FAST    n
//      UNPACK_SEQUENCE 3
//      END_FINALLY
//      LOAD_CONST     0 (None)
//      RETURN_VALUE
// The entry gives the body's result, or itself after it put in `handed`
// what the frame is to do instead: the body's failure handed back, raised
// again as it is; or (WHY_RETURN, result, None) for a result that is the
// entry itself, which only someone who took it from the code's constants
// can make the body return. `handed` is cleared as soon as it is read: the
// frame, which a traceback's frames may have as their back, must not hold
// the traceback once it is raised again (a cycle, which would keep the
// parameters alive until a collection).
constexpr long kWhyReturn = 8;
constexpr const char* kHanded = "(handed)";

// Where BINARY_SUBSCR stands in the code of n parameters.
constexpr int subscript_offset(size_t n) { return 3 + 3 * static_cast<int>(n) + (n == 1 ? 0 : 3); }

// The code string for n parameters, made once and shared by every def of
// that shape (NULL, with the error set, when it cannot be made now).
PyObject* bytecode(size_t n) {
  static PyObject* made[kMaxParameters + 1];
  if (made[n]) return made[n];
  unsigned char code[80];
  static_assert(3 * kMaxParameters + 40 <= sizeof code, "the longest code fits");
  size_t at = 0;
  auto op = [&](unsigned char opcode) { code[at++] = opcode; };
  auto arg = [&](unsigned char opcode, size_t value) {
    code[at++] = opcode;
    code[at++] = static_cast<unsigned char>(value & 0xff);
    code[at++] = static_cast<unsigned char>(value >> 8);
  };
  arg(kLoadConst, 1);
  for (size_t i = 0; i < n; ++i) arg(kLoadFast, i);
  if (n != 1) arg(kBuildTuple, n);
  op(kBinarySubscr);
  op(kDupTop);
  arg(kLoadConst, 1);
  arg(kCompareOp, kIs);
  const size_t handed = at + 3 + 1;  // after the jump and RETURN_VALUE
  arg(kPopJumpIfTrue, handed);
  op(kReturnValue);
  op(kPopTop);
  arg(kLoadFast, n);
  arg(kDeleteFast, n);
  arg(kUnpackSequence, 3);
  op(kEndFinally);
  arg(kLoadConst, 0);
  op(kReturnValue);
  made[n] = PyString_FromStringAndSize(reinterpret_cast<const char*>(code), static_cast<Py_ssize_t>(at));
  return made[n];
}

// WHY_RETURN as the interpreter's int, made with the first def.
PyObject* why_return = nullptr;

const MethodDef& definition(const Function& fn) { return *static_cast<const MethodDef*>(fn.def->data); }

// ------------------------------------------------------------- the entry

// What the def's code subscripts: the method's Function, whose body runs
// with the parameters given as the key (self, or their tuple).
struct Entry {
  PyObject_HEAD
  PyObject* function;
};

PyTypeObject entry_type_object;  // zero-initialised; made ready on first use
bool entry_type_ready = false;

// The frame of the def whose entry this is, when that frame is running its
// BINARY_SUBSCR now: its code is the def's shape (the code string, the
// constants holding this very entry, the locals with `handed` after the
// parameters). NULL otherwise.
PyFrameObject* its_frame(PyObject* entry, size_t n) {
  PyFrameObject* frame = PyThreadState_GET()->frame;
  if (!frame || frame->f_lasti != subscript_offset(n)) return nullptr;
  PyCodeObject* code = frame->f_code;
  PyObject* constants = code->co_consts;
  if (code->co_code != bytecode(n) || !PyTuple_Check(constants) || PyTuple_GET_SIZE(constants) != 2 ||
      PyTuple_GET_ITEM(constants, 1) != entry || code->co_nlocals != static_cast<int>(n) + 1)
    return nullptr;
  return frame;
}

// The triple for END_FINALLY that returns `result` (a new reference,
// taken), or NULL with the error set.
PyObject* returning(PyObject* result) {
  PyObject* triple = PyTuple_New(3);
  if (!triple) {
    Py_DECREF(result);
    return nullptr;
  }
  Py_INCREF(why_return);
  PyTuple_SET_ITEM(triple, 0, why_return);
  PyTuple_SET_ITEM(triple, 1, result);
  Py_INCREF(Py_None);
  PyTuple_SET_ITEM(triple, 2, Py_None);
  return triple;
}

PyObject* enter(PyObject* self, PyObject* key) {
  PyObject* function = reinterpret_cast<Entry*>(self)->function;
  const auto& fn = *reinterpret_cast<const Function*>(function);
  const MethodDef& def = definition(fn);
  PyObject* const* parameters = &key;
  if (def.count != 1) {
    if (!PyTuple_CheckExact(key) || PyTuple_GET_SIZE(key) != static_cast<Py_ssize_t>(def.count)) {
      PyErr_SetString(PyExc_TypeError, "a method's body takes its def's parameters");
      return nullptr;
    }
    parameters = &PyTuple_GET_ITEM(key, 0);
  }
  if (!fn.globals) {  // cleared by the collector, as garbage
    PyErr_SetString(PyExc_SystemError, "function has been cleared");
    return nullptr;
  }
  Object held = borrow(function);
  Object result = def.body(fn, parameters);
  if (result && result.get() != self) return result.release();
  PyFrameObject* frame = its_frame(self, def.count);
  if (!frame) return result.release();
  // Without memory for the triple the error stays set, and the frame adds
  // an entry of its own: the one case with two.
  PyObject* handed = result ? returning(result.release()) : handed_back(frame);
  if (!handed) return nullptr;
  PyObject** slot = &frame->f_localsplus[def.count];
  PyObject* old = *slot;
  *slot = handed;
  Py_XDECREF(old);
  Py_INCREF(self);
  return self;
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
    t.tp_name = "pyx_method_body";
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
  if (!why_return && !(why_return = PyInt_FromLong(kWhyReturn))) return Object();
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
      PyCode_New(n, n + 1, n + 3, CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE, code_string, constants.get(), names.get(),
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
