#include "handled.h"

#include "handover.h"
#include "tracing.h"

namespace pyl {

namespace {

void set_sys(const char* name, PyObject* value) {
  PySys_SetObject(const_cast<char*>(name), value);
}

}  // namespace

Handled::Handled(const Place& at) {
  at.fn.fail(at.line);
  // The trace function is told of it at the catching function's frame (the
  // def's frame that runs its body) on its way to the handler; an error of
  // the trace function's is what the clause then handles.
  PyFrameObject* frame = PyThreadState_GET()->frame;
  trace_exception(runs_body_of(frame, at.fn) ? frame : nullptr);
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  // The thread's earlier exception kept aside, "none" as a type of None;
  // the handled one in its place, then in sys (whose old copies go there).
  PyThreadState* thread = PyThreadState_GET();
  type_ = thread->exc_type ? thread->exc_type : (Py_INCREF(Py_None), Py_None);
  value_ = thread->exc_value;
  traceback_ = thread->exc_traceback;
  thread->exc_type = type;
  thread->exc_value = value;
  thread->exc_traceback = traceback;
  set_sys("exc_type", type);
  set_sys("exc_value", value);
  set_sys("exc_traceback", traceback);
  PyErr_Clear();  // a copy sys could not take
}

Handled::~Handled() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  // The earlier exception back in the thread; the thread's hold on the
  // handled one let go, then sys's copies replaced: the handled exception
  // goes (with what only its traceback keeps) once sys lets it go too.
  PyThreadState* thread = PyThreadState_GET();
  PyObject* handled_type = thread->exc_type;
  PyObject* handled_value = thread->exc_value;
  PyObject* handled_traceback = thread->exc_traceback;
  thread->exc_type = type_;
  thread->exc_value = value_;
  thread->exc_traceback = traceback_;
  Py_XDECREF(handled_type);
  Py_XDECREF(handled_value);
  Py_XDECREF(handled_traceback);
  set_sys("exc_type", type_);
  set_sys("exc_value", value_);
  set_sys("exc_traceback", traceback_);
  PyErr_Clear();  // a copy sys could not take
  PyErr_Restore(type, value, traceback);
}

}  // namespace pyl
