// The layer (src/pyl) as wx uses it. The layer fails as the C API does and
// never throws; wx, a toolkit binding whose code runs under wxWidgets' own
// C++ frames, keeps carrying a Python error in a C++ exception (PyError)
// from where it is raised to wx's own boundaries, which catch everything:
// run() for every function and method (the Site's adaptor), the module
// body; an event's wrapping that fails is printed where it is caught. No
// exception reaches the interpreter or the layer.
//
// Inside namespace wxpy, `pyl::` names wxpy::pyl: the layer's types as they
// are, and its fallible operations under their own names, each throwing
// PyError (with the caller's line, for the traceback entry) where the layer
// returns a failure.
#pragma once
#include "pyl/python.h"

#include <initializer_list>

#include "pyl/error.h"
#include "pyl/function.h"
#include "pyl/klass.h"
#include "pyl/module.h"
#include "pyl/native.h"
#include "pyl/object.h"
#include "pyl/ops.h"
#include "pyl/signature.h"

namespace wxpy::pyl {

using namespace ::pyl;

// The Python error is set; it carries the source line of the statement that
// failed, 0 for none (argument binding).
struct PyError {
  int line;
};

[[noreturn]] inline void rethrow(int line = PYL_CALLER_LINE) { throw PyError{line}; }

[[noreturn]] inline void raise(PyObject* type, const char* message, int line = PYL_CALLER_LINE) {
  PyErr_SetString(type, message);
  throw PyError{line};
}

// A new reference from the C API or the layer, or the error it signalled.
inline Object check(PyObject* result, int line = PYL_CALLER_LINE) {
  if (!result) rethrow(line);
  return steal(result);
}
inline Object check(Object result, int line = PYL_CALLER_LINE) {
  if (!result) rethrow(line);
  return result;
}
inline int check_status(int status, int line = PYL_CALLER_LINE) {
  if (status < 0) rethrow(line);
  return status;
}
inline void check_done(bool done, int line) {
  if (!done) rethrow(line);
}
inline bool check_truth(Truth t, int line) {
  if (t.failed()) rethrow(line);
  return static_cast<bool>(t);
}

// An interned str, kept for the life of the process (immortal). Borrowed.
inline PyObject* intern(const char* s, int line = PYL_CALLER_LINE) {
  PyObject* name = PyString_FromString(s);
  if (!name) rethrow(line);
  PyString_InternImmortal(&name);
  Py_DECREF(name);  // the interpreter's table keeps the immortal one
  return name;
}

inline Object text(const char* utf8, int line = PYL_CALLER_LINE) { return check(::pyl::text(utf8), line); }
inline Object bytes(const char* s, int line = PYL_CALLER_LINE) { return check(::pyl::bytes(s), line); }
inline Object integer(long v, int line = PYL_CALLER_LINE) { return check(::pyl::integer(v), line); }
inline Object real(double v, int line = PYL_CALLER_LINE) { return check(::pyl::real(v), line); }
inline Object tuple(Args items, int line = PYL_CALLER_LINE) { return check(::pyl::tuple(items), line); }
inline Object dict(Kwargs items = {}, int line = PYL_CALLER_LINE) { return check(::pyl::dict(items), line); }
inline Object list(Args items, int line = PYL_CALLER_LINE) { return check(::pyl::list(items), line); }
inline PyObject* empty_tuple(int line = PYL_CALLER_LINE) {
  PyObject* empty = ::pyl::empty_tuple();
  if (!empty) rethrow(line);
  return empty;
}

inline Object attr(PyObject* o, PyObject* name, int line = PYL_CALLER_LINE) { return check(::pyl::attr(o, name), line); }
inline void set_attr(PyObject* o, PyObject* name, PyObject* v, int line = PYL_CALLER_LINE) {
  check_done(::pyl::set_attr(o, name, v), line);
}
inline Object item(PyObject* o, PyObject* key, int line = PYL_CALLER_LINE) { return check(::pyl::item(o, key), line); }
inline void set_item(PyObject* o, PyObject* key, PyObject* v, int line = PYL_CALLER_LINE) {
  check_done(::pyl::set_item(o, key, v), line);
}
inline bool truth(PyObject* o, int line = PYL_CALLER_LINE) { return check_truth(::pyl::truth(o), line); }

inline Object call_with(PyObject* f, PyObject* args, PyObject* kw, int line = PYL_CALLER_LINE) {
  return check(::pyl::call_with(f, args, kw), line);
}
inline Object call(PyObject* f, Args args = {}, Kwargs kw = {}, int line = PYL_CALLER_LINE) {
  return check(::pyl::call(f, args, kw), line);
}
inline Object call_method(PyObject* o, PyObject* name, Args args = {}, Kwargs kw = {}, int line = PYL_CALLER_LINE) {
  return check(::pyl::call_method(o, name, args, kw), line);
}

inline Object make_function(const FunctionDef& def, const Site& site, const char* owner, PyObject* defaults = nullptr,
                            int line = PYL_CALLER_LINE) {
  return check(::pyl::make_function(def, site, owner, defaults), line);
}
inline Object make_free_function(const FunctionDef& def, const Site& site, PyObject* defaults = nullptr,
                                 int line = PYL_CALLER_LINE) {
  return check(::pyl::make_free_function(def, site, defaults), line);
}
inline Object make_class(const char* name, PyObject* bases, PyObject* namespace_, int line = PYL_CALLER_LINE) {
  return check(::pyl::make_class(name, bases, namespace_), line);
}
inline PyObject* native_base(int line = PYL_CALLER_LINE) {
  PyObject* base = ::pyl::native_base();
  if (!base) rethrow(line);
  return base;
}
inline Object new_native(PyObject* cls, int line = PYL_CALLER_LINE) { return check(::pyl::new_native(cls), line); }

// A def's signature; bind() throws PyError with line 0 (no entry: the body
// has not started).
class Signature : public ::pyl::Signature {
 public:
  using ::pyl::Signature::Signature;

  Arguments bind(const Function& fn, PyObject* args, PyObject* kw) const {
    Arguments bound = ::pyl::Signature::bind(fn, args, kw);
    if (failed(bound)) rethrow(0);
    return bound;
  }
};

// The module being initialised, its statements throwing.
class Module : public ::pyl::Module {
 public:
  explicit Module(const ::pyl::Module& m) : ::pyl::Module(m) {}
  void bind(PyObject* name, PyObject* value, int line = PYL_CALLER_LINE) {
    check_done(::pyl::Module::bind(name, value), line);
  }
  Object lookup(PyObject* name, int line = PYL_CALLER_LINE) const { return check(::pyl::Module::lookup(name), line); }
};

// The Site's adaptor of wx's functions: runs fn.def->impl, and turns what it
// throws into the C API's failure, with fn's traceback entry at the line a
// PyError carries. Catches everything.
Object run(const Function& fn, PyObject* args, PyObject* kw);

// The module body's boundary: runs `body`, and turns what it throws into
// the layer's failure of a body (the module's entry at the line carried).
bool run_body(::pyl::Module& m, void (*body)(Module&));

}  // namespace wxpy::pyl
