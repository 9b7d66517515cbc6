#include "handled.h"

#include <utility>

namespace pyl {

namespace {

// Sets the thread's exception being handled, and its old copies in sys, as
// the interpreter does when it enters and leaves an except clause. Takes the
// references given; returns the ones it replaces through the same pointers.
void swap_handled(PyObject*& type, PyObject*& value, PyObject*& traceback) {
  PyThreadState* thread = PyThreadState_GET();
  std::swap(thread->exc_type, type);
  std::swap(thread->exc_value, value);
  std::swap(thread->exc_traceback, traceback);
  PySys_SetObject(const_cast<char*>("exc_type"), thread->exc_type);
  PySys_SetObject(const_cast<char*>("exc_value"), thread->exc_value);
  PySys_SetObject(const_cast<char*>("exc_traceback"), thread->exc_traceback);
  PyErr_Clear();  // deleting a copy sys has not got
}

}  // namespace

Handled::Handled() {
  PyErr_Fetch(&type_, &value_, &traceback_);
  PyErr_NormalizeException(&type_, &value_, &traceback_);
  swap_handled(type_, value_, traceback_);
  // the interpreter saves "no exception" as None
  if (!type_) {
    Py_INCREF(Py_None);
    type_ = Py_None;
  }
}

Handled::~Handled() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  swap_handled(type_, value_, traceback_);
  Py_XDECREF(type_);
  Py_XDECREF(value_);
  Py_XDECREF(traceback_);
  PyErr_Restore(type, value, traceback);
}

}  // namespace pyl
