#include "keywords.h"

#include <cstring>

#include "ops.h"

namespace pyl {

namespace {

bool same_text(PyObject* a, PyObject* b) {
  const Py_ssize_t size = PyString_GET_SIZE(a);
  return PyString_GET_SIZE(b) == size && std::memcmp(PyString_AS_STRING(a), PyString_AS_STRING(b), size) == 0;
}

// The table last laid out, and the hashes it was laid out for. A table is
// a function of the keys' hashes, in their order, alone (InsertedTable
// plays out nothing else), so a call whose keys have the same hashes in the
// same order gets the same table: it is copied, not played out again.
// Read and written inside take() only, which runs under the interpreter
// lock without giving it away.
struct LastLayout {
  Py_ssize_t count = -1;
  long hashes[InsertedTable::kMostKeys];
  std::int16_t order[InsertedTable::kMostKeys];  // order[j]: the caller's place of the j-th pair
  InsertedTable table;                           // slot -> j
};
LastLayout last_layout;

}  // namespace

Keywords::~Keywords() { release(); }

void Keywords::release() {
  rebound_ = nullptr;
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
  if (n > kMostKeys || count > kMostParameters) return false;
  // A key names a parameter, as the interpreter's binding finds it (by
  // identity, else by ==, which for two exact str is their bytes), only
  // with the parameter name's hash.
  long named[kMostParameters];
  for (size_t i = 0; i < count; ++i) {
    named[i] = reinterpret_cast<PyStringObject*>(parameters[i])->ob_shash;
    if (named[i] == -1) named[i] = PyObject_Hash(parameters[i]);  // an exact str: cannot fail
  }
  // The entries in the order PyDict_Next gives them: the order in which the
  // interpreter's binding inserts them into **kwargs.
  const PyDictEntry* entries[kMostKeys];
  long hashes[kMostKeys];
  Py_ssize_t k = 0;
  for (const PyDictEntry *entry = from->ma_table, *last = entry + from->ma_mask; k < n && entry <= last; ++entry) {
    if (!entry->me_value) continue;
    PyObject* key = entry->me_key;
    if (!PyString_CheckExact(key)) return false;
    for (size_t i = 0; i < count; ++i)
      if (entry->me_hash == named[i] && (key == parameters[i] || same_text(key, parameters[i]))) return false;
    hashes[k] = entry->me_hash;
    entries[k++] = entry;
  }
  LastLayout& layout = last_layout;
  if (layout.count == k && std::memcmp(layout.hashes, hashes, sizeof hashes[0] * static_cast<size_t>(k)) == 0) {
    table_ = layout.table;
  } else {
    table_.insert_all(k, [&hashes](Py_ssize_t j) { return hashes[j]; });
    // The table renumbered in its own order, which is the order the dict
    // would iterate in.
    std::int16_t j = 0;
    table_.each([&](size_t slot, std::int16_t at) {
      layout.order[j] = at;
      table_.set(slot, j++);
    });
    std::memcpy(layout.hashes, hashes, sizeof hashes[0] * static_cast<size_t>(k));
    layout.table = table_;
    layout.count = k;
  }
  // The pairs in that order, each held.
  for (Py_ssize_t j = 0; j < k; ++j) {
    const PyDictEntry& entry = *entries[layout.order[j]];
    Py_INCREF(entry.me_key);
    Py_INCREF(entry.me_value);
    pairs_[2 * j] = entry.me_key;
    pairs_[2 * j + 1] = entry.me_value;
    hashes_[j] = entry.me_hash;
  }
  count_ = k;
  return true;
}

Py_ssize_t Keywords::find(PyObject* name) const {
  if (count_ == 0) return -1;
  long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1) hash = PyObject_Hash(name);  // an exact str: cannot fail
  // lookdict_string's probe: identity, then hash and bytes, to a free slot.
  for (InsertedTable::Probe p = table_.first(hash);; p = table_.next(p)) {
    if (!table_.taken(p.slot)) return -1;
    const Py_ssize_t k = table_.at(p.slot);
    PyObject* key = pairs_[2 * k];
    if (key == name || (hashes_[k] == hash && same_text(key, name))) return last_found_ = k;
  }
}

Py_ssize_t Keywords::find_again(PyObject* name) const {
  // The keys are distinct: the pair whose key is `name` itself is the one
  // find() would reach.
  const Py_ssize_t k = last_found_;
  if (k >= 0 && k < count_ && pairs_[2 * k] == name) return k;
  return find(name);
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
    const Py_ssize_t k = find_again(name);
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
    // No keywords taken: no table laid out either (take() returns early).
    made_ = count_ ? dict_of_table(table_, pairs_, hashes_, count_) : check(PyDict_New());
    dict_ = made_.get();
  }
  return dict_;
}

PyObject* const* Keywords::laid_out(Py_ssize_t* count) const {
  *count = count_;
  return dict_ ? nullptr : pairs_;
}

HeldPairs::HeldPairs(PyObject* dict) {
  if (!dict) return;  // not made: its error stays set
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
