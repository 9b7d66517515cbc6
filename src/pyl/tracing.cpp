/*
 * Calls the thread's trace or profile function behind the interpreter's re-entry guard, then keeps
 * or replaces the pending error according to the result. trace_event is the one gate.
 * trace_exception passes the fetched (type, value, traceback) to the trace function and puts that
 * error back only when it returns 0. profiled_call brackets one call with c_call, then c_return or
 * c_exception, and gives up the call's result when an event fails.
 */
#include "tracing.h"

namespace pyl {

int trace_event(Py_tracefunc func, PyObject* obj, PyFrameObject* frame, int what, PyObject* arg) {
  PyThreadState* thread = PyThreadState_GET();
  if (thread->tracing) return 0;
  ++thread->tracing;
  // Tracing is off while func runs, so its own Python code is not traced. It is then recomputed,
  // because func may install or remove either function.
  thread->use_tracing = 0;
  const int status = func(obj, frame, what, arg);
  thread->use_tracing = thread->c_tracefunc != nullptr || thread->c_profilefunc != nullptr;
  --thread->tracing;
  return status;
}

void trace_exception(PyFrameObject* frame) {
  PyThreadState* thread = PyThreadState_GET();
  if (!thread->c_tracefunc || !frame) return;
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  if (!value) {
    value = Py_None;
    Py_INCREF(value);
  }
  PyObject* arg = PyTuple_Pack(3, type, value, traceback ? traceback : Py_None);
  if (!arg) {
    PyErr_Restore(type, value, traceback);
    return;
  }
  const int status = trace_event(thread->c_tracefunc, thread->c_traceobj, frame, PyTrace_EXCEPTION, arg);
  Py_DECREF(arg);
  if (status == 0) {
    PyErr_Restore(type, value, traceback);
  } else {
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
  }
}

Object profiled_call(PyObject* f, Object (*call)(void*), void* context) {
  PyThreadState* thread = PyThreadState_GET();
  if (trace_event(thread->c_profilefunc, thread->c_profileobj, thread->frame, PyTrace_C_CALL, f)) return Object();
  Object result = call(context);
  if (!thread->c_profilefunc) return result;
  if (!result) {
    // call_trace_protected: the call's error kept, unless the profile
    // function raises one of its own.
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    if (trace_event(thread->c_profilefunc, thread->c_profileobj, thread->frame, PyTrace_C_EXCEPTION, f) == 0) {
      PyErr_Restore(type, value, traceback);
    } else {
      Py_XDECREF(type);
      Py_XDECREF(value);
      Py_XDECREF(traceback);
    }
    return result;
  }
  if (trace_event(thread->c_profilefunc, thread->c_profileobj, thread->frame, PyTrace_C_RETURN, f)) return Object();
  return result;
}

}  // namespace pyl
