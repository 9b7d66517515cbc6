// Binding a call's arguments to parameters as a Python `def` does: the same
// order of checks and the same TypeError texts as the interpreter's.
#pragma once
#include "python.h"

#include <array>
#include <initializer_list>

#include "object.h"

namespace pyl {

struct Function;

constexpr size_t kMaxParameters = 12;

struct Arguments {
  std::array<Object, kMaxParameters> values;  // one per parameter, in order
  Object kwargs;  // the other keywords, a new dict, when the def takes **kwargs
  PyObject* operator[](size_t i) const { return values[i].get(); }
};

class Signature {
 public:
  // def name(params..., **kwargs if gathers_keywords): the last
  // len(defaults) parameters take the function's defaults.
  Signature(const char* name, std::initializer_list<const char*> params, bool gathers_keywords);

  // Fails with the interpreter's TypeError and line 0 (no traceback entry of
  // our own: the body has not started).
  Arguments bind(const Function& fn, PyObject* args, PyObject* kw) const;

  // The position of the parameter called `param`, or -1 when there is none
  // (for code shared by functions whose parameters stand in other places).
  int index(const char* param) const;

 private:
  // The parameter names as interned strings, made on the first call and
  // kept: a call compares keywords with them and nothing else.
  PyObject* const* names() const;
  // True when no parameter is a key of `kw`, a dict of exact str keys.
  bool names_no_parameter(PyObject* kw) const;
  // Where the keyword matching `key` goes, or -1; `key` an exact str.
  Py_ssize_t plain_parameter(PyObject* key) const;
  // The interpreter's way, for keywords that can run Python code when
  // compared or hashed: every key and value held first, then bound one by
  // one.
  void bind_keywords(PyObject* kw, Arguments& bound) const;
  void bind_plain_keywords(PyObject* kw, Arguments& bound) const;
  void bind_one(PyObject* key, PyObject* value, Py_ssize_t j, Arguments& bound) const;

  const char* name_;
  bool too_long_ = false;  // more parameters than kMaxParameters: every call fails
  std::array<const char*, kMaxParameters> params_{};
  size_t count_ = 0;
  bool gathers_keywords_;
  mutable std::array<PyObject*, kMaxParameters> names_{};
};

}  // namespace pyl
