// Global names, as a function body and a class body read them.
#include "ops.h"

namespace pyl {

namespace {

// d[name] as a function body's global read finds it: *found a borrowed
// value, or NULL when absent. The names a function reads are interned, so
// their hash is known and the interpreter asks the dict's own look-up with
// it: an error raised while keys are compared (a str subclass's __eq__)
// fails the read, where PyDict_GetItem would swallow it.
bool find_global(PyObject* d, PyObject* name, PyObject** found) {
  long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1) hash = PyObject_Hash(name);  // an exact str's hash: cannot fail
  auto* dict = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = dict->ma_lookup(dict, name, hash);
  if (!entry) return false;
  *found = entry->me_value;
  return true;
}

// The calls running, of every thread, innermost first. The interpreter
// lock is let go only inside host code, so the calls of one thread nest
// strictly, but those of two threads interleave: a call ending is unlinked
// wherever it stands, and a thread's innermost is the first of its own.
// (Its own state, not a thread_local: the lock already orders every use,
// and the look-up is a read of the current thread state.)
CallBuiltins* running;

}  // namespace

CallBuiltins::CallBuiltins(PyObject* globals)
    : thread_(PyThreadState_GET()), globals_(globals), builtins_(builtins_of(globals)), outer_(nullptr), inner_(nullptr) {
  // Linked once the built-ins are had: taking them can run code (a key's
  // __eq__ in the namespace), which may start and end calls of its own.
  outer_ = running;
  if (outer_) outer_->inner_ = this;
  running = this;
}

CallBuiltins::~CallBuiltins() {
  if (inner_) inner_->outer_ = outer_;
  else running = outer_;
  if (outer_) outer_->inner_ = inner_;
}

PyObject* CallBuiltins::of(PyObject* globals) {
  PyThreadState* thread = PyThreadState_GET();
  CallBuiltins* call = running;
  while (call && call->thread_ != thread) call = call->outer_;
  return call && call->globals_ == globals ? call->builtins_.get() : nullptr;
}

PyObject* builtins_key() { return PYL_NAME("__builtins__"); }

Object builtins_of(PyObject* globals) {
  // As PyFrame_New chooses them, with a key made before (the module's
  // initialisation makes it): a look-up that allocates could fail and be
  // taken for a namespace without built-ins.
  PyFrameObject* back = PyEval_GetFrame();
  if (back && back->f_globals == globals) return borrow(back->f_builtins);
  PyObject* key = builtins_key();
  if (!key) return Object();
  PyObject* builtins = PyDict_GetItem(globals, key);
  // A dict first, the usual case: nothing is both a dict and a module.
  if (builtins && !PyDict_Check(builtins)) builtins = PyModule_Check(builtins) ? PyModule_GetDict(builtins) : nullptr;
  if (builtins && PyDict_Check(builtins)) return borrow(builtins);
  // None at least, as the interpreter gives a namespace without built-ins.
  return dict({{PYL_NAME("None"), Py_None}});
}

Object global(PyObject* globals, PyObject* name) {
  if (!globals || !name) return Object();
  if (!PyString_CheckExact(name)) return raise(PyExc_SystemError, "a global name must be a str");
  PyObject* found = nullptr;
  if (!find_global(globals, name, &found)) return Object();
  Object taken;  // outside a call: held while read
  if (!found) {
    PyObject* builtins = CallBuiltins::of(globals);
    if (!builtins) {
      if (!(taken = builtins_of(globals))) return Object();
      builtins = taken.get();
    }
    if (!find_global(builtins, name, &found)) return Object();
  }
  if (!found) {
    PyErr_Format(PyExc_NameError, "global name '%.200s' is not defined", PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

Object name_in_body(PyObject* locals, PyObject* globals, PyObject* builtins, PyObject* name) {
  // PyDict_GetItem in each, as the interpreter reads a name in a module or
  // class body: an error raised while keys are compared is swallowed.
  if (!locals || !globals || !builtins || !name) return Object();
  PyObject* found = PyDict_GetItem(locals, name);
  if (!found) found = PyDict_GetItem(globals, name);
  if (!found) found = PyDict_GetItem(builtins, name);
  if (!found) {
    PyErr_Format(PyExc_NameError, "name '%.200s' is not defined", PyString_AS_STRING(name));
    return Object();
  }
  return borrow(found);
}

}  // namespace pyl
