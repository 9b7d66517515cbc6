// Functions written in C++ that behave like Python functions in a class
// dict: they bind as methods (a descriptor returning a bound or unbound
// method), so they can sit in the class namespace before the metaclass runs,
// and calling the raw dict entry with the instance works too. An
// implementation fails as the C API does (error.h), having added the
// function's traceback entry, which names the function by its dotted path.
#pragma once
#include "python.h"

#include "error.h"
#include "object.h"

namespace pyl {

struct Function;

// An implementation receives the function (its module namespace, its class
// name, its defaults) and the call's arguments as the interpreter passes
// them: the instance first in args; kw may be NULL and may be the caller's
// own dict, which must not be modified. It returns the result, or fails with
// the error set.
using Impl = Object (*)(const Function& fn, PyObject* args, PyObject* kw);

struct FunctionDef {
  const char* name;
  Impl impl;
  const void* data = nullptr;  // what impl needs of its own
};

// Where functions are made: the module namespace they read their globals
// from, and the names their traceback entries show.
struct Site {
  PyObject* globals;    // borrowed: the module dict
  const char* module;   // dotted module name, e.g. "pkg.mod"
  const char* file;     // source path shown in tracebacks
  // How the site's functions run their implementation; NULL: impl is called
  // as it is. A site whose implementations fail in a way of their own gives
  // an adaptor that calls fn.def->impl and fails as the C API does, letting
  // nothing else escape.
  Impl run = nullptr;
};

struct Function {
  PyObject_HEAD
  const FunctionDef* def;
  Impl run;             // Site::run
  PyObject* globals;    // the module dict
  PyObject* owner;      // the class name (str), looked up at call time
  PyObject* qualname;   // "module.Class.method" (str)
  PyObject* defaults;   // tuple of the last parameters' defaults, or NULL
  PyObject* code;       // for the function's traceback entries (traceback.h)
  // Reached through the class, a method is an unbound method around this
  // builtin of the same name, so that calling it without an instance says
  // "unbound method <name>() must be called with ..." as for a def.
  PyMethodDef unbound_def;
  PyObject* unbound;
  // As a def's: attributes set on the function (NULL until one is), and
  // the weak references to it (a dispatcher's weak reference to a bound
  // method's im_func).
  PyObject* dict;
  PyObject* weakrefs;

  // Adds the entry "File <file>, line <line>, in <qualname>" to the error
  // that is set (none for a line of 0), and gives the failure to return.
  Failure fail(int line) const;
};

// A new function for the class `owner` (a class name) of the site.
Object make_function(const FunctionDef& def, const Site& site, const char* owner, PyObject* defaults = nullptr);
// A module-level function: a Function named "<module>.<name>" in traceback
// entries, with the same binding of arguments as methods. Bound at module
// level it is called as it is; it binds as a method only if someone puts it
// in a class.
Object make_free_function(const FunctionDef& def, const Site& site, PyObject* defaults = nullptr);

}  // namespace pyl
