// Reading a 2.7 dict's own table, and laying one out, where that is provably
// what the dict's own functions would do. What this relies on, written
// once (Objects/dictobject.c, the same in every 2.7 release):
// - A dict keeps the look-up function a new dict starts with
//   (lookdict_string) as long as every key it has ever been asked to store
//   or find is an exact str; the first other key switches it for good to
//   the general one. The test below is therefore sufficient, not exact: a
//   dict that once saw another key fails it even when all its keys are str
//   now, and is then read the general way.
// - lookdict_string compares by identity, then by hash and bytes: it runs
//   no Python code and cannot fail.
// - The entry a look-up returns is the key's, with its value, or a free or
//   deleted one (no value) when the key is absent; a look-up fails (NULL)
//   only when a key's comparison raised.
// - A new dict has 8 slots; after an insertion that added a key, a table
//   two thirds full or more (counting deleted slots, of which a dict built
//   by insertions has none) is rebuilt for 4 x used keys (2 x above
//   50 000), as the smallest power of two above that, its entries
//   re-inserted in the order of their old slots. A key goes to the first
//   free slot of its probe sequence (i = hash & mask, then
//   i = 5*i + perturb + 1, perturb >>= 5); distinct exact str keys never
//   compare equal to one another, so nothing but the hashes decides where
//   they land.
// - Iteration (PyDict_Next, and so every ** of a dict) walks the slots in
//   order: a dict iterates in the order of its table.
#pragma once
#include "python.h"

#include <cstdint>

#include "error.h"
#include "object.h"

namespace pyl {

// True when `d` (a dict) still has the look-up function of a new dict: all
// the keys it has ever been asked about were exact str.
bool string_keyed(PyObject* d);

// The entry for name in `dict`, read straight from the table, when `dict` is
// a string_keyed dict and the str `name` has its hash: that look-up can
// neither fail nor run code (an entry without a value: absent). NULL when it
// cannot be read so.
PyDictEntry* str_keyed_entry(PyObject* dict, PyObject* name);

// The dict at the type's (non-negative) dict offset of o, or NULL.
inline PyObject* instance_dict(PyObject* o, PyTypeObject* tp) {
  return tp->tp_dictoffset ? *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(o) + tp->tp_dictoffset) : nullptr;
}

// d.get(key) of a dict: one look-up, whose errors (a stored key's __eq__
// raising) fail it, where PyDict_GetItem would hide them. *found is the
// value, or null when the key is absent.
[[nodiscard]] bool dict_get(PyObject* d, PyObject* key, Object* found);

// The table that PyDict_New() and then PyDict_SetItem() of distinct exact
// str keys, in a given order, would make: its size and the key in each
// slot (its place in that order), played out on slot indices (the rules
// above), insertions and rebuilds alike. Up to kMostKeys keys, whose table
// has at most kMostSlots slots (the 86th insertion would rebuild it for
// 512); it lives where it is declared and allocates nothing.
class InsertedTable {
 public:
  static constexpr Py_ssize_t kMostKeys = 85;
  static constexpr Py_ssize_t kMostSlots = 128;

  // Plays out the insertions of `count` keys (at most kMostKeys), the k-th
  // of hash hash_of(k).
  template <class HashOf>
  void insert_all(Py_ssize_t count, HashOf hash_of);

  Py_ssize_t size() const { return table_->size; }
  // What stands in a slot: a key's number, or -1 for a free slot.
  std::int16_t at(Py_ssize_t slot) const { return table_->at[slot]; }
  void set(Py_ssize_t slot, std::int16_t key) { table_->at[slot] = key; }
  // The first slot of a hash's probe sequence, and the one after `slot`.
  struct Probe {
    size_t slot;
    size_t perturb;
  };
  Probe first(long hash) const;
  Probe next(Probe p) const;

 private:
  struct Slots {
    std::int16_t at[kMostSlots];
    Py_ssize_t size;
    void clear(Py_ssize_t new_size);
    Py_ssize_t free_slot(long hash) const;
  };
  static Py_ssize_t size_for(Py_ssize_t used);

  Slots tables_[2];
  Slots* table_ = &tables_[0];
};

// A new dict whose table is `table`, slot i holding keys[table.at(i)] and
// values[table.at(i)] (each with its hash), as PyDict_New() and the
// insertions `table` played out would have made it. The keys are distinct
// exact str. NULL, with the error set, when memory runs out.
Object dict_of_table(const InsertedTable& table, PyObject* const* pairs, const long* hashes, Py_ssize_t count);

template <class HashOf>
void InsertedTable::insert_all(Py_ssize_t count, HashOf hash_of) {
  constexpr Py_ssize_t kFirstSize = 8;
  table_ = &tables_[0];
  table_->clear(kFirstSize);
  for (Py_ssize_t k = 0; k < count; ++k) {
    table_->at[table_->free_slot(hash_of(k))] = static_cast<std::int16_t>(k);
    const Py_ssize_t used = k + 1;
    if (used * 3 < table_->size * 2) continue;
    Slots* rebuilt = table_ == &tables_[0] ? &tables_[1] : &tables_[0];
    rebuilt->clear(size_for(used));
    for (Py_ssize_t i = 0; i < table_->size; ++i)
      if (table_->at[i] >= 0) rebuilt->at[rebuilt->free_slot(hash_of(table_->at[i]))] = table_->at[i];
    table_ = rebuilt;
  }
}

}  // namespace pyl
