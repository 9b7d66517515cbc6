// Methods as defs (method_def.h): the def's code and its entry are those of
// every def made at import (handover.h); what is the methods' own is their
// body's parameters and the Function's own call.
#include "method_def.h"

#include "handover.h"
#include "ops.h"

namespace pyl {

namespace {

const MethodDef& definition(const Function& fn) { return *static_cast<const MethodDef*>(fn.def->data); }

// The body on the def frame's locals: its parameters, self first.
Object method_body(const Function& fn, PyObject* const* parameters) { return definition(fn).body(fn, parameters); }

// The Function's own call (when someone calls it rather than the def):
// binds as the def does and runs the body.
Object run_method(const Function& fn, PyObject* args, PyObject* kw) {
  const MethodDef& def = definition(fn);
  Arguments bound = def.signature.bind(fn, args, kw);
  if (failed(bound)) return Object();
  PyObject* parameters[kMaxParameters];
  for (size_t i = 0; i < def.count; ++i) parameters[i] = bound[i];
  return def.body(fn, parameters);
}

std::array<const char*, kMaxParameters> listed(std::initializer_list<const char*> names) {
  std::array<const char*, kMaxParameters> all{};
  size_t i = 0;
  for (const char* name : names)
    if (i < kMaxParameters) all[i++] = name;
  return all;
}

}  // namespace

MethodDef::MethodDef(const char* name, MethodBody body_, int line_, std::initializer_list<const char*> parameters_)
    : body(body_),
      line(line_),
      count(parameters_.size() < kMaxParameters ? parameters_.size() : kMaxParameters),
      parameters(listed(parameters_)),
      function{name, run_method, this},
      signature(name, parameters.data(), count, OtherKeywords::Refused) {}

Object make_method(const MethodDef& def, const Site& site, const char* owner, PyObject* defaults) {
  const DefKind kind{method_body, static_cast<int>(def.count), 0};
  return make_handing_def(kind, make_function(def.function, site, owner, defaults), def.parameters.data(), def.count,
                          site, def.line, defaults);
}

Object make_method_property(PyObject* property, const MethodDef& getter, const Site& site, const char* owner) {
  if (!property) return Object();
  Object fget = make_method(getter, site, owner);
  if (!fget) return fget;
  return call(property, {fget.get()});
}

}  // namespace pyl
