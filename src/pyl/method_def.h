// Methods written in C++ that are defs, as the source's are: a def made at
// import whose code hands its parameters to the C++ body and returns what
// the body returns. The interpreter binds every call shape itself, with its
// own errors, and spends on it the recursion levels it spends on any def,
// its frame's among them, however the method is entered: by a call written
// in Python (the bound method unpacked, the def run: the frame's level
// alone) or from C (unicode(), a property's getter, a class call's
// slot_tp_init: the bound method's PyObject_Call, the function's, then the
// frame). A bound method's function is that def, the class dict's own
// object, with weak references, attributes and func_code as a def has them.
//
// A failure inside the body has the method's traceback entry
// (Function::fail), as before, and no entry of the def's frame
// (handover.h). The initialisers are defs of their own kind
// (initialiser.h), for their **kwargs and the class call's path.
#pragma once
#include "python.h"

#include <array>
#include <initializer_list>

#include "error.h"
#include "function.h"
#include "object.h"
#include "signature.h"

namespace pyl {

// A method's body: its parameters as the def bound them (self first,
// defaults applied). It returns the method's result, or fails as the C API
// does, having added the method's entry (error.h).
using MethodBody = Object (*)(const Function& fn, PyObject* const* parameters);

// def <name>(<parameters>): <body>
struct MethodDef {
  MethodDef(const char* name, MethodBody body_, int line_, std::initializer_list<const char*> parameters_);
  MethodDef(const MethodDef&) = delete;
  MethodDef& operator=(const MethodDef&) = delete;

  MethodBody body;
  int line;      // the line the def's frames show: where the body begins
  size_t count;  // the parameters, self first (at most kMaxParameters)
  std::array<const char*, kMaxParameters> parameters;
  FunctionDef function;     // what the body runs as: its globals, its class, its entries
  Signature signature;      // the def's, for a call of that function itself
};

// The def for a class namespace, of the class `owner` of the site, with the
// defaults given (a tuple, or NULL).
Object make_method(const MethodDef& def, const Site& site, const char* owner, PyObject* defaults = nullptr);
// property(<the def>), `property` what the class body's name property reads
// (the built-in type makes a read-only property).
Object make_method_property(PyObject* property, const MethodDef& getter, const Site& site, const char* owner);

}  // namespace pyl
