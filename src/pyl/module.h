// Module initialisation: the boundary between an init function and the C++
// body that builds the module, and the module-level statements a body runs.
#pragma once
#include "python.h"

#include "error.h"
#include "function.h"
#include "object.h"

#include <utility>

namespace pyl {

class Module {
 public:
  Module(PyObject* module, const Site& site, PyObject* code, Object builtins)
      : module_(module), site_(site), code_(code), builtins_(std::move(builtins)) {}
  PyObject* object() const { return module_; }
  PyObject* dict() const { return site_.globals; }
  const Site& site() const { return site_; }
  // The built-ins the body runs with, chosen once as the interpreter
  // chooses those of a module's frame when its import starts.
  PyObject* builtins() const { return builtins_.get(); }

  // name = value, in the module namespace.
  [[nodiscard]] bool bind(PyObject* name, PyObject* value);
  // A name as the module body reads it.
  Object lookup(PyObject* name) const;
  // A name as a class body reads it: the class namespace being built
  // first, then as the module body reads it.
  Object lookup_in(PyObject* class_namespace, PyObject* name) const;

  // Adds the entry "File <file>, line <line>, in init <dotted>" to the error
  // that is set, and gives the failure to return: the first place that sees
  // a statement of the body fail calls it, with that statement's line.
  Failure fail(int line) const;

 private:
  PyObject* module_;  // borrowed: sys.modules owns it
  Site site_;
  PyObject* code_;    // borrowed: initialise() holds it
  Object builtins_;
};

struct ModuleDef {
  const char* name;    // the short name the init function is named after
  const char* dotted;  // the full dotted name the application imports
  const char* file;    // the source path shown in tracebacks
  const char* doc;     // nullptr: no docstring
  bool (*body)(Module&);  // false: failed, with the entry added (Module::fail)
  Impl run = nullptr;  // Site::run of the module's functions
};

// Runs an init function. On failure the error stays set, with an entry
// "init <dotted>" at the failing statement's line, and the half-built module
// is taken out of sys.modules again: the interpreter would otherwise hand it
// out to the next import as if it had succeeded, whereas now a later import
// runs the initialisation afresh.
void initialise(const ModuleDef& def);

// One import statement of a module body, in its three forms:
//   import <module>                  names empty, as null: binds the top package
//   import <module> as <as>          binds the leaf module
//   from <module> import <names...>  binds each name as soon as it is taken
struct Import {
  int line;
  const char* module;
  const char* names[8];
  const char* as;
};

// Fails with the entry at the statement's line added.
[[nodiscard]] bool run_import(Module& m, const Import& statement);

}  // namespace pyl

// The one symbol an extension exports: init<name>.
#if defined(_WIN32)
#define PYL_INIT_FUNCTION(name) extern "C" __declspec(dllexport) void init##name(void)
#else
#define PYL_INIT_FUNCTION(name) extern "C" __attribute__((visibility("default"))) void init##name(void)
#endif
