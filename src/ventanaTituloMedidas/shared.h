// What the window's methods share: module-level names read at call time.
// Each fails as the layer's operations do, adding no traceback entry: the
// method that calls it adds its own at that line (PYL_TRY).
#pragma once
#include "pyl/error.h"
#include "pyl/function.h"
#include "pyl/ops.h"

namespace ventana {

// A module-level name of the window module, read now.
inline pyl::Object global(const pyl::Function& fn, PyObject* name) { return pyl::global(fn.globals, name); }

// wx.<name>, both read now.
inline pyl::Object wx(const pyl::Function& fn, PyObject* name) {
  return pyl::attr(global(fn, PYL_NAME("wx")).get(), name);
}

// bool(vg.obraNueva), read afresh: true names an alternative, false a set.
inline pyl::Truth alternative_mode(const pyl::Function& fn) {
  return pyl::truth(pyl::attr(global(fn, PYL_NAME("vg")).get(), PYL_NAME("obraNueva")).get());
}

// _C(text)
inline pyl::Object translated(const pyl::Function& fn, PyObject* text) {
  return pyl::call(global(fn, PYL_NAME("_C")).get(), {text});
}

}  // namespace ventana
