// Checked operations on Python objects, so that module code reads like the
// Python it stands for. Each fails as the C API does (error.h): a null
// Object, false, or a failed Truth, with the Python error set, and adds no
// traceback entry. A NULL input is taken as a failure already reported (a
// name of PYL_NAME that could not be made): the operation fails with that
// error.
#pragma once
#include "python.h"

#include <initializer_list>
#include <utility>

#include "error.h"
#include "object.h"

namespace pyl {

using Args = std::initializer_list<PyObject*>;
using Kwargs = std::initializer_list<std::pair<PyObject*, PyObject*>>;

// An interned str.
Object intern(const char* s);

// A name or a unicode literal made once for the use site and kept, for code
// that reads like Python: attr(self, PYL_NAME("parent")). One that cannot be
// made now is NULL, with the error set, which the operation it is given to
// reports; the next use tries again.
#define PYL_NAME(s)                                 \
  ([]() -> PyObject* {                              \
    static PyObject* made;                          \
    if (!made) made = ::pyl::intern(s).release();   \
    return made;                                    \
  }())
#define PYL_TEXT(s)                                 \
  ([]() -> PyObject* {                              \
    static PyObject* made;                          \
    if (!made) made = ::pyl::text(s).release();     \
    return made;                                    \
  }())

// New objects from C++ literals. Texts are UTF-8.
Object text(const char* utf8);   // unicode
Object bytes(const char* s);     // str
Object integer(long v);
Object real(double v);
Object tuple(Args items);
Object dict(Kwargs items = {});
Object list(Args items);
// The empty tuple, shared. Borrowed; NULL, with the error set, if it
// cannot be made.
PyObject* empty_tuple();

// o.name, o.name = v
Object attr(PyObject* o, PyObject* name);
[[nodiscard]] bool set_attr(PyObject* o, PyObject* name, PyObject* v);
// o[key], o[key] = v
Object item(PyObject* o, PyObject* key);
[[nodiscard]] bool set_item(PyObject* o, PyObject* key, PyObject* v);
// key in d, for a dict d.
Truth contains(PyObject* d, PyObject* key);

// bool(o)
Truth truth(PyObject* o);
// a <op> b taken by its truth value, as an `if` takes it: no identity
// shortcut, so a user's __eq__ or __ne__ always runs.
Truth compare(PyObject* a, PyObject* b, int op);
// a == b, as compare() takes it; between exact str and bool objects
// answered without the generic comparison (a str never equals a bool).
Truth equals(PyObject* a, PyObject* b);
// a % b, a | b
Object remainder(PyObject* a, PyObject* b);
Object bit_or(PyObject* a, PyObject* b);

// int(o), as the built-in type makes it.
Object to_int(PyObject* o);
// int(o), `int` what the caller's name int reads: the built-in type's way
// when it is that type, a call of whatever stands there otherwise.
Object to_int(PyObject* int_type, PyObject* o);
// u"%s" % o
Object format_s(PyObject* o);

// super(type, obj).name, `super` what the caller's name super reads (the
// built-in type, or whatever a program put in its place)
Object super_attr(PyObject* super, PyObject* type, PyObject* obj, PyObject* name);
// super(type, obj).name(**kw), kw a mapping as `**` takes it
Object super_call(PyObject* super, PyObject* type, PyObject* obj, PyObject* name, PyObject* kw);

// Calls, each spending the recursion levels and making the objects that
// the interpreter's own way of making it would (calls.cpp says what that
// is), so that a program cannot tell them from the Python they stand for.
//
// f(a, b, ..., k=v, ...) written in Python (CALL_FUNCTION): keywords in
// the order written.
Object call(PyObject* f, Args args = {}, Kwargs kw = {});
// The same, the arguments laid out where they stand: na of them, and nk
// keywords as key, value, key, value...
Object call_array(PyObject* f, PyObject* const* args, Py_ssize_t na, PyObject* const* pairs, Py_ssize_t nk);
// o.name(a, b, ..., k=v) written in Python: the attribute is looked up on
// o, so a subclass or an instance attribute can override it.
Object call_method(PyObject* o, PyObject* name, Args args = {}, Kwargs kw = {});
// f(**mapping) written in Python (CALL_FUNCTION_KW): a dict handed over as
// it is, another mapping copied into a new dict through its keys().
Object call_unpacking(PyObject* f, PyObject* mapping);
// The keywords f(**mapping) hands on, `callee` what the opcode calls (a
// bound method unpacked): a dict as it is, another mapping copied into a
// new dict through its keys(); one without keys() refused as `**` refuses
// it, naming the callee.
Object keywords_unpacked(PyObject* callee, PyObject* mapping);
// f(*args, **kw) from C (PyObject_Call), with a tuple and a dict (either
// may be NULL).
Object call_with(PyObject* f, PyObject* args, PyObject* kw);
// An exact Python function (a `def`) called through PyObject_Call with
// these positional arguments and kw's items, the arguments read where they
// stand.
Object call_def(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* kw);
// The same with the keywords as key, value pairs where they stand (each
// held by the caller while the call binds them).
Object call_def_pairs(PyObject* f, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs, Py_ssize_t npairs);

// The level PyObject_Call spends on a call, for a call of a built-in type
// whose work is done here in its place (super(T, obj), int(x)): entered for
// as long as this lives. False, with RuntimeError "maximum recursion depth
// exceeded while calling a Python object" set, when the limit is reached,
// as the call would have failed.
class [[nodiscard]] CallLevel {
 public:
  CallLevel();
  ~CallLevel();
  CallLevel(const CallLevel&) = delete;
  CallLevel& operator=(const CallLevel&) = delete;
  explicit operator bool() const { return entered_; }

 private:
  bool entered_;
};

// The interned "__builtins__", made on its first use (NULL, with the error
// set, when it cannot be made now).
PyObject* builtins_key();
// The built-ins a def of the module `globals` runs with, as the interpreter
// gives its frame: those of the calling frame when it runs in the same
// namespace, otherwise globals["__builtins__"] (a module's dict, or a dict).
Object builtins_of(PyObject* globals);
// The built-ins of a call of a function of ours, taken once as it starts,
// as the frame of the def it stands for takes them (builtins_of), and read
// by every global() of that call: a later rebinding of the namespace's
// __builtins__ reaches the next call, not this one. One lives on the C
// stack for the call's length; the innermost of the thread is the one read
// (calls nest through host code; another thread's calls are its own).
// False, with the error set, when they cannot be had (memory exhausted),
// as the frame would not be made.
class [[nodiscard]] CallBuiltins {
 public:
  explicit CallBuiltins(PyObject* globals);
  ~CallBuiltins();
  CallBuiltins(const CallBuiltins&) = delete;
  CallBuiltins& operator=(const CallBuiltins&) = delete;
  explicit operator bool() const { return static_cast<bool>(builtins_); }
  // The built-ins of the thread's innermost call when it runs in
  // `globals`, else NULL (borrowed).
  static PyObject* of(PyObject* globals);

 private:
  PyThreadState* thread_;
  PyObject* globals_;
  Object builtins_;
  // The calls running, of every thread, innermost first.
  CallBuiltins* outer_;
  CallBuiltins* inner_;
};
// A name (an exact str) as a function body reads it: the module namespace,
// then the built-ins of the call (those of builtins_of outside a call);
// NameError "global name ... is not defined" otherwise. An error raised
// while a namespace compares keys propagates, as it does there.
Object global(PyObject* globals, PyObject* name);
// A name as a module or class body reads it: its own namespace (for a
// module body the module namespace itself, read twice), the module
// namespace, then the built-ins the body runs with; NameError "name ... is
// not defined". An error raised while a namespace compares keys is
// swallowed, as it is there.
Object name_in_body(PyObject* locals, PyObject* globals, PyObject* builtins, PyObject* name);

}  // namespace pyl
