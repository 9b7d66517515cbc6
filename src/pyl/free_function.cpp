#include "free_function.h"

#include <string>

namespace pyl {

Object make_free_function(const FunctionDef& def, const Site& site, PyObject* defaults, int line) {
  Object fn = make_function(def, site, "", defaults, line);
  // make_function names a method "<module>.<class>.<name>"; a free function
  // has no class part.
  const std::string dotted = std::string(site.module) + "." + def.name;
  Object qualname = check(PyString_FromString(dotted.c_str()), line);
  auto* function = reinterpret_cast<Function*>(fn.get());
  // Swapped by hand: Py_SETREF is missing from headers before 2.7.12.
  PyObject* replaced = function->qualname;
  function->qualname = qualname.release();
  Py_DECREF(replaced);
  return fn;
}

}  // namespace pyl
