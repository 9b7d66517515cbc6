#include "keywords.h"

#include <cstring>

#include "ops.h"

namespace pyl {

namespace {

bool same_text(PyObject* a, PyObject* b) {
  const Py_ssize_t size = PyString_GET_SIZE(a);
  return PyString_GET_SIZE(b) == size && std::memcmp(PyString_AS_STRING(a), PyString_AS_STRING(b), size) == 0;
}

// Whether the exact str `key` is one of the parameter names, as the
// interpreter's binding finds it: by identity, else by equality, which for
// two exact str is their bytes.
bool names_a_parameter(PyObject* key, PyObject* const* parameters, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (key == parameters[i] || same_text(key, parameters[i])) return true;
  return false;
}

}  // namespace

Keywords::~Keywords() { release(); }

void Keywords::release() {
  made_ = Object();
  dict_ = nullptr;
  const Py_ssize_t count = count_;
  count_ = 0;
  for (Py_ssize_t i = 0; i < 2 * count; ++i) Py_DECREF(pairs_[i]);
}

bool Keywords::take(PyObject* given, PyObject* const* parameters, size_t count) {
  if (!given) return true;
  auto* from = reinterpret_cast<PyDictObject*>(given);
  const Py_ssize_t n = from->ma_used;
  if (n > kMostKeys) return false;
  // The entries in the order PyDict_Next gives them: the order in which the
  // interpreter's binding inserts them into **kwargs.
  const PyDictEntry* entries[kMostKeys];
  Py_ssize_t k = 0;
  for (Py_ssize_t i = 0; k < n && i <= from->ma_mask; ++i) {
    const PyDictEntry& entry = from->ma_table[i];
    if (!entry.me_value) continue;
    if (!PyString_CheckExact(entry.me_key) || names_a_parameter(entry.me_key, parameters, count)) return false;
    entries[k++] = &entry;
  }
  table_.insert_all(k, [&entries](Py_ssize_t j) { return entries[j]->me_hash; });
  // The pairs in the order of the table, which is the order the dict would
  // iterate in; the table renumbered to match.
  Py_ssize_t j = 0;
  for (Py_ssize_t slot = 0; slot < table_.size(); ++slot) {
    const Py_ssize_t at = table_.at(slot);
    if (at < 0) continue;
    const PyDictEntry& entry = *entries[at];
    Py_INCREF(entry.me_key);
    Py_INCREF(entry.me_value);
    pairs_[2 * j] = entry.me_key;
    pairs_[2 * j + 1] = entry.me_value;
    hashes_[j] = entry.me_hash;
    table_.set(slot, static_cast<std::int16_t>(j));
    ++j;
  }
  count_ = j;
  return true;
}

Py_ssize_t Keywords::find(PyObject* name) const {
  if (count_ == 0) return -1;
  long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1) hash = PyObject_Hash(name);  // an exact str: cannot fail
  // lookdict_string's probe: identity, then hash and bytes, to a free slot.
  for (InsertedTable::Probe p = table_.first(hash);; p = table_.next(p)) {
    const Py_ssize_t k = table_.at(static_cast<Py_ssize_t>(p.slot));
    if (k < 0) return -1;
    PyObject* key = pairs_[2 * k];
    if (key == name || (hashes_[k] == hash && same_text(key, name))) return k;
  }
}

bool Keywords::empty() const { return dict_ ? PyDict_Size(dict_) == 0 : count_ == 0; }

bool Keywords::get(PyObject* name, Object* found) {
  if (!name) return false;
  if (dict_) return dict_get(dict_, name, found);
  const Py_ssize_t k = find(name);
  *found = k < 0 ? Object() : borrow(pairs_[2 * k + 1]);
  return true;
}

Object Keywords::item(PyObject* name) {
  if (!name) return Object();
  if (!dict_) {
    const Py_ssize_t k = find(name);
    if (k >= 0) return borrow(pairs_[2 * k + 1]);
    if (!dict()) return Object();  // the KeyError as the dict raises it
  }
  return pyl::item(dict_, name);
}

Truth Keywords::contains(PyObject* name) {
  if (!name) return Failure();
  if (dict_) return pyl::contains(dict_, name);
  return Truth::of(find(name) >= 0);
}

bool Keywords::set(PyObject* name, PyObject* value) {
  if (!name || !value) return false;
  if (!dict_) {
    const Py_ssize_t k = find(name);
    if (k >= 0) {
      // As the dict's own assignment to a key it has: the new value in,
      // then the old one released.
      Py_INCREF(value);
      PyObject* old = pairs_[2 * k + 1];
      pairs_[2 * k + 1] = value;
      Py_DECREF(old);
      return true;
    }
    if (!dict()) return false;  // a key added: the dict's own insertion
  }
  return set_item(dict_, name, value);
}

PyObject* Keywords::dict() {
  if (!dict_) {
    made_ = dict_of_table(table_, pairs_, hashes_, count_);
    dict_ = made_.get();
  }
  return dict_;
}

PyObject* const* Keywords::laid_out(Py_ssize_t* count) const {
  *count = count_;
  return dict_ ? nullptr : pairs_;
}

HeldPairs::HeldPairs(PyObject* dict) {
  const Py_ssize_t n = PyDict_Size(dict);
  PyObject** to = stack_;
  if (n > InsertedTable::kMostKeys) {
    // As function_call takes them: a tuple made first, then filled.
    tuple_ = check(PyTuple_New(2 * n));
    if (!tuple_) return;
    to = &PyTuple_GET_ITEM(tuple_.get(), 0);
  }
  Py_ssize_t pos = 0, i = 0;
  while (i < n && PyDict_Next(dict, &pos, &to[2 * i], &to[2 * i + 1])) {
    Py_INCREF(to[2 * i]);
    Py_INCREF(to[2 * i + 1]);
    ++i;
  }
  on_stack_ = !tuple_;
  count_ = i;
  items_ = to;
}

HeldPairs::~HeldPairs() {
  if (on_stack_)
    for (Py_ssize_t i = 0; i < 2 * count_; ++i) Py_DECREF(stack_[i]);
}

}  // namespace pyl
