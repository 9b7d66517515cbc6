/*
 * Catches everything at wx's two boundaries, a function call and the module body. A PyError
 * becomes the layer's failure at the line it carries, and any other exception is first set as a
 * Python error.
 */
#include "layer.h"

#include <exception>
#include <new>

namespace wxpy::pyl {

namespace {

// What escaped as something other than PyError, set as the Python error.
void set_escaped() {
  try {
    // Rethrowing the active exception lets the handlers below sort it by type, so this must only
    // run inside a catch block.
    throw;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    PyErr_Format(PyExc_SystemError, "C++ exception in wx: %.400s", e.what());
  } catch (...) {
    PyErr_SetString(PyExc_SystemError, "C++ exception in wx");
  }
}

}  // namespace

Object run(const Function& fn, PyObject* args, PyObject* kw) {
  try {
    return fn.def->impl(fn, args, kw);
  } catch (const PyError& error) {
    return fn.fail(error.line);
  } catch (...) {
    set_escaped();
    return Object();
  }
}

bool run_body(::pyl::Module& layer, void (*body)(Module&)) {
  try {
    Module m(layer);
    body(m);
    return true;
  } catch (const PyError& error) {
    return layer.fail(error.line);
  } catch (...) {
    set_escaped();
    return false;
  }
}

}  // namespace wxpy::pyl
