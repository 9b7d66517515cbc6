#include "frame.h"

#include "handover.h"
#include "ops.h"
#include "traceback.h"

namespace pyl {

OwnFrame::OwnFrame(const Place& at) : frame_(nullptr), back_(nullptr) {
  const Function& fn = at.fn;
  if (!fn.code || !fn.globals || !PyDict_Check(fn.globals)) return;
  PyThreadState* thread = PyThreadState_GET();
  // PyFrame_New gives it the caller's frame as its back; its built-ins are
  // those the call took as it started (a function's frame keeps them), as
  // code it runs with no frame of its own finds them (PyEval_GetBuiltins)
  // and a function of the module it calls takes them.
  PyFrameObject* frame = PyFrame_New(thread, reinterpret_cast<PyCodeObject*>(fn.code), fn.globals, nullptr);
  if (!frame) {
    PyErr_Clear();
    return;
  }
  if (PyObject* builtins = CallBuiltins::of(fn.globals)) {
    Py_INCREF(builtins);
    Py_DECREF(frame->f_builtins);
    frame->f_builtins = builtins;
  }
  at_line(frame, at.line);
  back_ = thread->frame;
  if (runs_body_of(back_, fn)) {
    // The def's frame runs the body: this one stands in for it, as the
    // method's own frame at the line, its back the def frame's back.
    Py_XINCREF(back_->f_back);
    frame->f_back = back_->f_back;
    Py_DECREF(back_);
  }
  thread->frame = frame;
  frame_ = frame;
}

OwnFrame::~OwnFrame() {
  if (!frame_) return;
  PyThreadState_GET()->frame = back_;
  // Back to the code as its spare frame, unless someone keeps it.
  Py_DECREF(frame_);
}

}  // namespace pyl
