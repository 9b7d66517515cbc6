#include "traceback.h"

#include "function.h"
#include "handover.h"

namespace pyl {

namespace {

// Lines up to this one are shown as they are; later ones as this one.
constexpr int kLastLine = 8192;

// The shared line table: kLastLine pairs (1, 1). Made once, with the first
// code object; made again on a later try if it could not be made.
PyObject* line_table() {
  static PyObject* table;
  if (!table) {
    table = PyString_FromStringAndSize(nullptr, 2 * kLastLine);
    if (table) {
      char* bytes = PyString_AS_STRING(table);
      for (int i = 0; i < 2 * kLastLine; ++i) bytes[i] = 1;
    }
  }
  return table;
}

// The entry stands for the frame of the function whose code it is; when
// that function is a def made at import whose frame runs the body (the
// entry's back as made), the entry's back is that frame's back, the
// function's caller, as a frame of the function at a line has it (frame.h).
void stand_in_for_def_frame(PyFrameObject* frame, PyObject* code) {
  PyFrameObject* back = frame->f_back;
  if (!back) return;
  const Function* fn = body_run_by(back->f_code);
  if (!fn || fn->code != code) return;
  Py_XINCREF(back->f_back);
  frame->f_back = back->f_back;
  Py_DECREF(back);
}

}  // namespace

Object entry_code(PyObject* function, const char* file, PyObject* globals, int flags) {
  PyObject* table = line_table();
  Object empty = steal(PyTuple_New(0));
  Object no_code = steal(PyString_FromString(""));
  Object filename = steal(PyString_FromString(file));
  if (!table || !empty || !no_code || !filename) return Object();
  PyObject* e = empty.get();
  Object code = steal(reinterpret_cast<PyObject*>(
      PyCode_New(0, 0, 0, flags, no_code.get(), e, e, e, e, e, filename.get(), function, 0, table)));
  if (!code) return code;
  // The first frame, let go at once: the code keeps it for the next one.
  PyFrameObject* frame = PyFrame_New(PyThreadState_Get(), reinterpret_cast<PyCodeObject*>(code.get()), globals, nullptr);
  if (!frame) return Object();
  Py_DECREF(frame);
  return code;
}

void at_line(PyFrameObject* frame, int line) {
  frame->f_lasti = line > kLastLine ? kLastLine : line;
  frame->f_lineno = line;
}

void add_traceback(PyObject* code, PyObject* globals, int line) {
  if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error return without exception set");
  if (line <= 0 || !code || !globals || !PyDict_Check(globals)) return;
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyFrameObject* frame = PyFrame_New(PyThreadState_Get(), reinterpret_cast<PyCodeObject*>(code), globals, nullptr);
  if (!frame) {  // the entry is dropped: the caller sees the original error
    PyErr_Clear();
    PyErr_Restore(type, value, tb);
    return;
  }
  at_line(frame, line);
  stand_in_for_def_frame(frame, code);
  // Kept until the entry is in: making it can fail with an error of its own.
  Py_XINCREF(type);
  Py_XINCREF(value);
  Py_XINCREF(tb);
  PyErr_Restore(type, value, tb);
  if (PyTraceBack_Here(frame) < 0) {
    PyErr_Clear();
    PyErr_Restore(type, value, tb);
  } else {
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);
  }
  Py_DECREF(frame);
}

}  // namespace pyl
