// Failure as the C API reports it: a null Object, a false result or a
// failed Truth, with the Python error set. Nothing in the layer or in the
// modules throws: an error set by an operation is passed back up, and the
// first body of a Function that sees it fail adds the function's traceback
// entry there, at the line of its failing statement (fn.fail(line), or the
// macros below), so that the entry lands between the caller's frame and the
// frames of what failed inside.
#pragma once
#include "python.h"

#include "object.h"

// The caller's source line, as a default argument. Compilers without the
// builtin still build; their traceback entries then show line 0 (none).
#if defined(__GNUC__) || defined(__clang__) || (defined(_MSC_VER) && _MSC_VER >= 1926)
#define PYL_CALLER_LINE __builtin_LINE()
#else
#define PYL_CALLER_LINE 0
#endif

namespace pyl {

// A truth value that can fail: bool(o), a == b as an `if` takes it.
class [[nodiscard]] Truth {
 public:
  // From a C API status: -1 an error, 0 false, anything else true.
  static Truth of_status(int status) { return Truth(status < 0 ? -1 : status > 0 ? 1 : 0); }
  static Truth of(bool b) { return Truth(b ? 1 : 0); }
  explicit operator bool() const { return value_ > 0; }
  bool failed() const { return value_ < 0; }

 private:
  friend struct Failure;
  explicit Truth(int value) : value_(value) {}
  int value_;
};

// What a failing step returns, whatever its caller's result type: a null
// Object, false (for steps that only succeed or fail), a failed Truth.
struct Failure {
  operator Object() const { return Object(); }
  operator bool() const { return false; }
  operator Truth() const { return Truth(-1); }
};

inline bool failed(const Object& result) { return !result; }
inline bool failed(bool done) { return !done; }
inline bool failed(Truth t) { return t.failed(); }

// Sets a new Python error; the failure to return.
inline Failure raise(PyObject* type, const char* message) {
  PyErr_SetString(type, message);
  return Failure();
}

// A new reference from the C API, or the NULL that signals its error.
inline Object check(PyObject* result) { return steal(result); }

// After a step that may have run code: the calls the interpreter holds
// pending (a signal's handler, queued by Py_AddPendingCall while the step
// ran C code), run where its evaluation loop runs them, before the next
// instruction of the function the step belongs to. Py_AddPendingCall sets
// _Py_Ticker to 0 and the loop, at the top of each instruction that follows
// one which may have run code, counts it down and runs them when it goes
// below 0; at 0 here they may be due. Py_MakePendingCalls runs them (none
// outside the main thread, none inside one of them). False, with the error
// a handler raised set, when one fails.
inline bool pending_calls_run() { return _Py_Ticker > 0 || Py_MakePendingCalls() == 0; }

}  // namespace pyl

// In the body of a Function called `fn`: a step that fails (an operation of
// the layer, or a helper that adds no entry of its own) gets fn's traceback
// entry at this line, and the body returns the failure. So does a pending
// call (a signal's handler) that fails right after the step, as it would
// at the next instruction of the function's Python.
#define PYL_TRY(...)                                                                         \
  do {                                                                                       \
    if (::pyl::failed(__VA_ARGS__) || !::pyl::pending_calls_run()) return fn.fail(__LINE__); \
  } while (false)
// The same for a step whose result is kept: `auto name = step;`.
#define PYL_LET(name, ...)   \
  auto name = (__VA_ARGS__); \
  if (::pyl::failed(name) || !::pyl::pending_calls_run()) return fn.fail(__LINE__)
// A step that fails with its entry added already (a helper that adds the
// entry of its own line) or with none to add (argument binding): the
// failure is returned as it is.
#define PYL_PASS(...)                                                  \
  do {                                                                 \
    if (::pyl::failed(__VA_ARGS__)) return ::pyl::Failure();           \
  } while (false)
#define PYL_LET_PASS(name, ...) \
  auto name = (__VA_ARGS__);    \
  if (::pyl::failed(name)) return ::pyl::Failure()
