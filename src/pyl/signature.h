// Binding a call's arguments to parameters as a Python `def` does: the same
// order of checks and the same TypeError texts as the interpreter's.
#pragma once
#include "python.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "error.h"
#include "object.h"

namespace pyl {

struct Function;

constexpr size_t kMaxParameters = 12;

// One reference per parameter, in order (NULL until bound); only the
// signature's own parameters are held, so that a lone self costs one slot's
// release, not kMaxParameters. Arguments that failed to bind hold nothing:
// failed(arguments) is then true, with the error set.
class Arguments {
 public:
  explicit Arguments(size_t count) : count_(count) {
    for (size_t i = 0; i < count_; ++i) values_[i] = nullptr;
  }
  Arguments(Arguments&& other) noexcept
      : count_(other.count_), bound_(other.bound_), kwargs(std::move(other.kwargs)) {
    for (size_t i = 0; i < count_; ++i) values_[i] = other.values_[i];
    other.count_ = 0;
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  Arguments& operator=(Arguments&&) = delete;
  ~Arguments() {
    for (size_t i = 0; i < count_; ++i) Py_XDECREF(values_[i]);
  }

  PyObject* operator[](size_t i) const { return values_[i]; }
  bool bound() const { return bound_; }
  // Binds parameter i (not yet bound) to a new reference to v.
  void set(size_t i, PyObject* v) {
    Py_INCREF(v);
    values_[i] = v;
  }

 private:
  friend class Signature;
  std::array<PyObject*, kMaxParameters> values_;  // the first count_ only are set
  size_t count_;
  bool bound_ = true;

 public:
  Object kwargs;  // the other keywords, a new dict, when the def takes **kwargs
};

inline bool failed(const Arguments& a) { return !a.bound(); }

// What a def does with keywords that name none of its parameters.
enum class OtherKeywords {
  Refused,   // TypeError "got an unexpected keyword argument"
  Gathered,  // into a new dict, as **kwargs
};

class Signature {
 public:
  // def name(params..., **kwargs when other keywords are gathered): the last
  // len(defaults) parameters take the function's defaults.
  Signature(const char* name, std::initializer_list<const char*> params, OtherKeywords others);
  Signature(const char* name, const char* const* params, size_t count, OtherKeywords others);

  // Fails with the interpreter's TypeError, and adds no traceback entry (the
  // body has not started): the caller passes the failure on.
  Arguments bind(const Function& fn, PyObject* args, PyObject* kw) const;
  // The instance, when this is `def name(self)` and the call gives it its
  // one argument by position and no keyword, as a bound method's call does:
  // what bind() would bind, borrowed from the argument tuple, which the
  // caller holds until the call returns. NULL for any other call, with
  // nothing raised: bind() binds it, or fails as the interpreter does.
  PyObject* lone_self(PyObject* args, PyObject* kw) const;
  // The same for the positional arguments `first` (when not NULL) and then
  // those of `args`, with the defaults given (a tuple, or NULL).
  Arguments bind(PyObject* first, PyObject* args, PyObject* kw, PyObject* defaults) const;

  // The position of the parameter called `param`, or -1 when there is none
  // (for code shared by functions whose parameters stand in other places).
  int index(const char* param) const;
  const char* parameter_name(size_t i) const { return params_[i]; }

 private:
  void take(const char* const* params, size_t count);
  // The parameter names as interned strings, made on the first call and
  // kept: a call compares keywords with them and nothing else. NULL, with
  // the error set, while they cannot be made.
  PyObject* const* names() const;
  // Where the keyword matching `key` goes, or -1; `key` an exact str.
  Py_ssize_t plain_parameter(PyObject* key, PyObject* const* names) const;
  // The interpreter's way, for keywords that can run Python code when
  // compared or hashed: every key and value held first, then bound one by
  // one.
  [[nodiscard]] bool bind_keywords(PyObject* kw, PyObject* const* names, Arguments& bound) const;
  [[nodiscard]] bool bind_plain_keywords(PyObject* kw, PyObject* const* names, Arguments& bound) const;
  [[nodiscard]] bool bind_one(PyObject* key, PyObject* value, Py_ssize_t j, Arguments& bound) const;
  // The failure of a bind: no argument held.
  static Arguments unbound();

  const char* name_;
  bool too_long_ = false;  // more parameters than kMaxParameters: every call fails
  std::array<const char*, kMaxParameters> params_{};
  size_t count_ = 0;
  bool gathers_keywords_;  // OtherKeywords::Gathered
  mutable std::array<PyObject*, kMaxParameters> names_{};
};

}  // namespace pyl
