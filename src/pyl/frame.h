// A frame of a function of ours, for the operations that can warn.
//
// The warnings machinery (setup_context in Python/_warnings.c) reports a
// warning at the thread's current frame: its globals give the registry
// (__warningregistry__), the module's __name__ and __file__, and
// PyFrame_GetLineNumber the line. The Python a module stands for compares
// and formats inside its function's frame; ours run inside the caller's,
// which would get the report, the registry and the line. So an operation
// that can warn runs with a frame of the function's own made current: its
// code the function's (the one its traceback entries show), its globals the
// module's namespace, its line the operation's, its back the caller's frame
// as the function's frame would have it (when the function is a def made at
// import, whose frame runs the body, this frame stands in for that one: its
// back is the def frame's back).
//
// The frame is only made current, never run: the interpreter evaluates no
// code in it, so it gives no trace or profile events and spends no
// recursion level (the function's own frame would have spent it on entry).
// Code the operation calls (a __ne__, a codec, warnings.showwarning) runs
// in frames whose back is this one, as they would be the function's.
#pragma once
#include "python.h"

#include "error.h"
#include "function.h"
#include "object.h"

namespace pyl {

// A line of a function of ours: where a failure of the statement there is
// reported (fn.fail(line)) and where a warning it raises is.
struct Place {
  const Function& fn;
  int line;
};

// The line of the statement it is written in, in the body of a Function
// called `fn`.
#define PYL_HERE (::pyl::Place{fn, __LINE__})

// The function's frame at the place, the thread's current frame for as
// long as this lives. The frame comes from the code's spare one (the code
// keeps the frame last released), so that it is made without an
// allocation; when none can be made (memory exhausted), the operation runs
// in the caller's frame as before rather than fail where the Python it
// stands for does not.
class OwnFrame {
 public:
  explicit OwnFrame(const Place& at);
  ~OwnFrame();
  OwnFrame(const OwnFrame&) = delete;
  OwnFrame& operator=(const OwnFrame&) = delete;

 private:
  PyFrameObject* frame_;
  PyFrameObject* back_;
};

// The operations of ops.h that can warn, run in the frame of `at`: a <op> b
// as an `if` takes it, a == b, a % b, u"%s" % o. Those between objects that
// neither run code nor warn (equals() between str and bool, u"%s" of an
// exact unicode) make no frame.
Truth compare(const Place& at, PyObject* a, PyObject* b, int op);
Truth equals(const Place& at, PyObject* a, PyObject* b);
Object remainder(const Place& at, PyObject* a, PyObject* b);
Object format_s(const Place& at, PyObject* o);

}  // namespace pyl
