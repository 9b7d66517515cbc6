#include "handover.h"

namespace pyl {

namespace {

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

// ceval's call_trace for PyTrace_EXCEPTION: 0, or -1 with the trace
// function's error set.
int traced(PyThreadState* thread, PyFrameObject* frame, PyObject* failure) {
  if (thread->tracing) return 0;
  ++thread->tracing;
  thread->use_tracing = 0;
  const int status = thread->c_tracefunc(thread->c_traceobj, frame, PyTrace_EXCEPTION, failure);
  thread->use_tracing = thread->c_tracefunc != nullptr || thread->c_profilefunc != nullptr;
  --thread->tracing;
  return status;
}

}  // namespace

PyObject* handed_back(PyFrameObject* frame) {
  PyObject* failure = taken();
  PyThreadState* thread = PyThreadState_GET();
  if (!failure || !thread->c_tracefunc || traced(thread, frame, failure) == 0) return failure;
  Py_DECREF(failure);
  return taken();
}

bool runs_body_of(PyFrameObject* frame, const Function& fn) {
  return frame && (method_run_by(frame->f_code) == &fn || initialiser_run_by(frame->f_code) == &fn);
}

}  // namespace pyl
