/*
 * Implements the out-of-line parts of Binding: a signature built from the parameter names with
 * other keywords refused, a defaults tuple checked against the callable, and call_typed, which
 * forwards through FunctionDef::data.
 */
#include "typed.h"

namespace wxpy::pyl {

namespace {

std::vector<const char*> names(const std::vector<Param>& params) {
  std::vector<const char*> result;
  for (const Param& p : params) result.push_back(p.name);
  return result;
}

}  // namespace

Binding::Binding(const char* name, std::vector<Param> params, size_t arity, int line)
    : signature_(name, names(params).data(), params.size(), pyl::OtherKeywords::Refused), params_(std::move(params)), arity_(arity), line_(line) {}

Object Binding::defaults() const {
  // params_ includes self, so a row fits when it has arity + 1 names: Char's self, keycode and
  // modifiers against two arguments.
  if (params_.size() != arity_ + 1 || params_.size() > kMaxParameters)
    raise(PyExc_SystemError, "a typed method names other parameters than its function takes", line_);
  // Scanning back finds the first defaulted parameter: for self, x, y=None, first ends at 2 and
  // the tuple holds one default.
  size_t first = params_.size();
  while (first > 0 && params_[first - 1].make_default) --first;
  for (size_t i = 0; i < first; ++i)
    if (params_[i].make_default) raise(PyExc_SystemError, "a parameter with a default is followed by one without", line_);
  if (first == params_.size()) return Object();
  Object result = check(PyTuple_New(static_cast<Py_ssize_t>(params_.size() - first)), line_);
  for (size_t i = first; i < params_.size(); ++i)
    PyTuple_SET_ITEM(result.get(), static_cast<Py_ssize_t>(i - first), params_[i].make_default().release());
  return result;
}

Object call_typed(const Function& fn, PyObject* args, PyObject* kw) {
  return static_cast<const Binding*>(fn.def->data)->call(fn, args, kw);
}

}  // namespace wxpy::pyl
