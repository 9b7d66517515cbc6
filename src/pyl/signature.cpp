#include "signature.h"

#include <cstring>

#include "dict_table.h"
#include "function.h"
#include "ops.h"

namespace pyl {

Signature::Signature(const char* name, std::initializer_list<const char*> params, OtherKeywords others)
    : name_(name), gathers_keywords_(others == OtherKeywords::Gathered) {
  take(params.begin(), params.size());
}

Signature::Signature(const char* name, const char* const* params, size_t count, OtherKeywords others)
    : name_(name), gathers_keywords_(others == OtherKeywords::Gathered) {
  take(params, count);
}

void Signature::take(const char* const* params, size_t count) {
  too_long_ = count > kMaxParameters;
  for (size_t i = 0; i < count && count_ < kMaxParameters; ++i) params_[count_++] = params[i];
}

int Signature::index(const char* param) const {
  for (size_t i = 0; i < count_; ++i)
    if (std::strcmp(params_[i], param) == 0) return static_cast<int>(i);
  return -1;
}

PyObject* const* Signature::names() const {
  for (size_t i = 0; i < count_; ++i)
    if (!names_[i] && !(names_[i] = intern(params_[i]).release())) return nullptr;
  return names_.data();
}

Arguments Signature::unbound() {
  Arguments none(0);
  none.bound_ = false;
  return none;
}

namespace {

// The text a keyword is reported by, as the interpreter spells it.
Object spelled(PyObject* key) {
  if (PyString_Check(key)) return borrow(key);
  return check(PyUnicode_AsEncodedString(key, nullptr, "replace"));
}

Failure keyword_error(const char* function, const char* what, PyObject* key) {
  Object text = spelled(key);
  if (text) PyErr_Format(PyExc_TypeError, "%.200s() %s '%.400s'", function, what, PyString_AS_STRING(text.get()));
  return Failure();
}

Failure count_error(const char* function, const char* how, Py_ssize_t count, Py_ssize_t given) {
  PyErr_Format(PyExc_TypeError, "%.200s() takes %s %ld argument%s (%ld given)", function, how,
               static_cast<long>(count), count == 1 ? "" : "s", static_cast<long>(given));
  return Failure();
}

bool all_plain_strings(PyObject* kw) {
  if (string_keyed(kw)) return true;
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (PyDict_Next(kw, &pos, &key, &value))
    if (!PyString_CheckExact(key)) return false;
  return true;
}

}  // namespace

Py_ssize_t Signature::plain_parameter(PyObject* key, PyObject* const* names) const {
  const Py_ssize_t size = PyString_GET_SIZE(key);
  for (size_t j = 0; j < count_; ++j) {
    PyObject* name = names[j];
    if (key == name) return static_cast<Py_ssize_t>(j);
    if (PyString_GET_SIZE(name) == size && std::memcmp(PyString_AS_STRING(name), PyString_AS_STRING(key), size) == 0)
      return static_cast<Py_ssize_t>(j);
  }
  return -1;
}

bool Signature::bind_one(PyObject* key, PyObject* value, Py_ssize_t j, Arguments& bound) const {
  if (j < 0) {
    if (!gathers_keywords_) return keyword_error(name_, "got an unexpected keyword argument", key);
    return PyDict_SetItem(bound.kwargs.get(), key, value) == 0;
  }
  if (bound[j]) return keyword_error(name_, "got multiple values for keyword argument", key);
  bound.set(j, value);
  return true;
}

// Exact str keys compare and hash without running Python code, so the
// caller's dict cannot change while it is read: no copy is needed.
bool Signature::bind_plain_keywords(PyObject* kw, PyObject* const* names, Arguments& bound) const {
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (PyDict_Next(kw, &pos, &key, &value))
    if (!bind_one(key, value, plain_parameter(key, names), bound)) return false;
  return true;
}

namespace {

// The caller's keywords, each key and value held, in a block of the
// allocator that starts no collection (PyMem_Malloc): read with nothing
// between the dict's size and its items that could run code, as the
// function_call of 2.7.11 (the application's) reads them into such a block.
// (A tuple there, as the last 2.7 releases make, can start a collection
// whose callbacks change the dict before its items are read.)
class HeldPairs {
 public:
  explicit HeldPairs(PyObject* dict) : pairs_(nullptr), count_(0) {
    const Py_ssize_t size = PyDict_Size(dict);
    if (size > PY_SSIZE_T_MAX / static_cast<Py_ssize_t>(2 * sizeof(PyObject*)) - 1) {
      PyErr_NoMemory();
      return;
    }
    pairs_ = static_cast<PyObject**>(PyMem_Malloc((2 * size + 1) * sizeof(PyObject*)));
    if (!pairs_) {
      PyErr_NoMemory();
      return;
    }
    PyObject *key, *value;
    Py_ssize_t pos = 0;
    while (count_ < size && PyDict_Next(dict, &pos, &key, &value)) {
      Py_INCREF(key);
      Py_INCREF(value);
      pairs_[2 * count_] = key;
      pairs_[2 * count_ + 1] = value;
      ++count_;
    }
  }
  ~HeldPairs() {
    for (Py_ssize_t i = 2 * count_; i-- > 0;) Py_DECREF(pairs_[i]);  // last first, as a tuple's
    PyMem_Free(pairs_);
  }
  HeldPairs(const HeldPairs&) = delete;
  HeldPairs& operator=(const HeldPairs&) = delete;
  explicit operator bool() const { return pairs_ != nullptr; }
  Py_ssize_t count() const { return count_; }
  PyObject* key(Py_ssize_t i) const { return pairs_[2 * i]; }
  PyObject* value(Py_ssize_t i) const { return pairs_[2 * i + 1]; }

 private:
  PyObject** pairs_;
  Py_ssize_t count_;
};

}  // namespace

bool Signature::bind_keywords(PyObject* kw, PyObject* const* names, Arguments& bound) const {
  // A comparison or a hash below can run code that changes or empties the
  // caller's dict: hold every key and value first, as the interpreter does.
  const HeldPairs held(kw);
  if (!held) return false;
  for (Py_ssize_t i = 0; i < held.count(); ++i) {
    PyObject* key = held.key(i);
    PyObject* value = held.value(i);
    if (!PyString_Check(key) && !PyUnicode_Check(key)) {
      PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", name_);
      return false;
    }
    // Names first by identity, then by equality, which may run the key's __eq__.
    Py_ssize_t j = -1;
    for (size_t p = 0; p < count_ && j < 0; ++p)
      if (key == names[p]) j = static_cast<Py_ssize_t>(p);
    for (size_t p = 0; p < count_ && j < 0; ++p) {
      const int equal = PyObject_RichCompareBool(key, names[p], Py_EQ);
      if (equal < 0) return false;
      if (equal) j = static_cast<Py_ssize_t>(p);
    }
    if (!bind_one(key, value, j, bound)) return false;
  }
  return true;
}

PyObject* Signature::lone_self(PyObject* args, PyObject* kw) const {
  // A def binds no keywords and an empty dict of them alike.
  const bool no_keywords = !kw || (PyDict_Check(kw) && PyDict_Size(kw) == 0);
  if (count_ != 1 || gathers_keywords_ || !no_keywords || PyTuple_GET_SIZE(args) != 1) return nullptr;
  return PyTuple_GET_ITEM(args, 0);
}

Arguments Signature::bind(const Function& fn, PyObject* args, PyObject* kw) const {
  return bind(nullptr, args, kw, fn.defaults);
}

Arguments Signature::bind(PyObject* first, PyObject* args, PyObject* kw, PyObject* defaults) const {
  const Py_ssize_t count = static_cast<Py_ssize_t>(count_);
  const Py_ssize_t shift = first ? 1 : 0;
  const Py_ssize_t given = shift + PyTuple_GET_SIZE(args);
  const Py_ssize_t nkw = kw ? PyDict_Size(kw) : 0;
  auto positional = [&](Py_ssize_t i) { return i < shift ? first : PyTuple_GET_ITEM(args, i - shift); };
  Arguments bound(count_);

  if (too_long_) {
    PyErr_SetString(PyExc_SystemError, "a signature has more parameters than the layer binds");
    return unbound();
  }
  if (given == count && nkw == 0) {
    // Every parameter given by position (a method's lone self): nothing
    // below would find anything to do but make the empty **kwargs.
    for (Py_ssize_t i = 0; i < given; ++i) bound.set(i, positional(i));
    if (gathers_keywords_ && !(bound.kwargs = check(PyDict_New()))) return unbound();
    return bound;
  }
  const Py_ssize_t ndefaults = defaults && PyTuple_Check(defaults) ? PyTuple_GET_SIZE(defaults) : 0;
  if (given > count) {
    count_error(name_, ndefaults ? "at most" : "exactly", count, given + nkw);
    return unbound();
  }
  for (Py_ssize_t i = 0; i < given; ++i) bound.set(i, positional(i));
  PyObject* const* names = nkw ? this->names() : nullptr;
  if (nkw && !names) return unbound();
  // **kwargs holds what the interpreter's would, in the same order: a new
  // dict, each keyword inserted in the order the caller's dict gives them.
  if (gathers_keywords_ && !(bound.kwargs = check(PyDict_New()))) return unbound();
  if (nkw && (all_plain_strings(kw) ? !bind_plain_keywords(kw, names, bound) : !bind_keywords(kw, names, bound)))
    return unbound();

  // The last ndefaults parameters take the defaults (all of them when there
  // are more defaults than parameters: the last ones).
  const Py_ssize_t required = count - ndefaults;
  for (Py_ssize_t i = 0; i < required; ++i) {
    if (bound[i]) continue;
    Py_ssize_t have = 0;
    for (Py_ssize_t j = 0; j < count; ++j) have += bound[j] ? 1 : 0;
    count_error(name_, ndefaults ? "at least" : "exactly", required, have);
    return unbound();
  }
  for (Py_ssize_t i = required < 0 ? 0 : required; i < count; ++i) {
    if (!bound[i]) bound.set(i, PyTuple_GET_ITEM(defaults, i - required));
  }
  return bound;
}

}  // namespace pyl
