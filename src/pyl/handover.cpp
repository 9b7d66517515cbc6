#include "handover.h"

#include "tracing.h"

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

}  // namespace

PyObject* handed_back(PyFrameObject* frame) {
  PyObject* failure = taken();
  PyThreadState* thread = PyThreadState_GET();
  if (!failure || !thread->c_tracefunc ||
      trace_event(thread->c_tracefunc, thread->c_traceobj, frame, PyTrace_EXCEPTION, failure) == 0)
    return failure;
  Py_DECREF(failure);
  return taken();
}

bool runs_body_of(PyFrameObject* frame, const Function& fn) {
  return frame && (method_run_by(frame->f_code) == &fn || initialiser_run_by(frame->f_code) == &fn);
}

}  // namespace pyl
