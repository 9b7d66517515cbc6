// Initialisers written in C++ that are bound as a Python `def __init__`
// is bound, because each is one: a def made at import whose code hands its
// self, its parameters and its **kwargs to the C++ body. Whatever way the
// initialiser is called (a bound or unbound method, super() from a
// subclass, apply, functools.partial, ...), the interpreter binds the call
// itself, with its own errors, and its **kwargs holds the keywords in the
// order written, as it would for the def the source has.
//
// The class call keeps a path of its own: bind_class_calls() gives the
// class a tp_init that, while the class's __init__ is still that def and no
// trace or profile function is set, plays out what the interpreter's
// slot_tp_init would do with it (initialiser.cpp says why each step is the
// interpreter's), without a frame and without a dict for **kwargs
// (keywords.h); otherwise it is slot_tp_init itself.
//
// A failure inside the body has the method's traceback entry (Function::fail),
// as before, and no entry of the def's frame: its code hands the failure
// back to its frame, which raises it again as it is (END_FINALLY), and a
// re-raise adds no entry.
#pragma once
#include "python.h"

#include "error.h"
#include "function.h"
#include "keywords.h"
#include "object.h"
#include "signature.h"

namespace pyl {

// An initialiser's body: self, the parameters after it (bound, their
// defaults applied) and the keywords its **kwargs gathers. It returns None,
// or fails as the C API does, having added the method's entry (error.h).
using InitialiserBody = Object (*)(const Function& fn, PyObject* self, PyObject* const* parameters,
                                   Keywords& kwargs);

// The Function's own call (when someone calls it rather than the def):
// binds as the def does and runs the body.
Object run_initialiser(const Function& fn, PyObject* args, PyObject* kw);

// def __init__(self[, <parameter>], **kwargs): <body>
struct InitialiserDef {
  InitialiserDef(InitialiserBody body_, int line_, const char* parameter_ = nullptr);
  InitialiserDef(const InitialiserDef&) = delete;
  InitialiserDef& operator=(const InitialiserDef&) = delete;

  InitialiserBody body;
  int line;               // the line the def's frames show: where the body begins
  const char* parameter;  // the one parameter between self and **kwargs, or nullptr
  FunctionDef function;   // what the body runs as: its globals, its class, its entries
  Signature signature;    // the def's, for the calls the layer binds the general way
};

// The def for a class namespace, of the class `owner` of the site, with the
// defaults given (a tuple, or NULL).
Object make_initialiser(const InitialiserDef& init, const Site& site, const char* owner, PyObject* defaults = nullptr);

// Gives the class made with such a def the class call's own path (above),
// when its tp_init is the interpreter's slot_tp_init (a metaclass may have
// given it another: then nothing changes).
[[nodiscard]] bool bind_class_calls(PyObject* cls);

// `kwargs = value` in an initialiser's body, `value` one of its parameters:
// the frame that runs it (the def's, or the one a profile function is told
// of the return with) shows `value` in the local's place from then on; the
// body goes on with value.
void rebind_kwargs(const Function& fn, Keywords& kwargs, PyObject* value);

// super(<own class>, self).__init__(**kwargs), as the bodies' source writes
// it (the own class is looked up by its name). Adds no entry.
Object base_init(const Function& fn, PyObject* self, Keywords& kwargs);
// The same with `**mapping`, any mapping (a dict is handed on as it is).
Object base_init_with(const Function& fn, PyObject* self, PyObject* mapping);

}  // namespace pyl
