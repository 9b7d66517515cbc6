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
#include <cstring>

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
// 512); it lives where it is declared and allocates nothing. Which slots
// are taken is kept as bits, so that a table is emptied by clearing a few
// words and walked in slot order through its taken slots only.
class InsertedTable {
 public:
  static constexpr Py_ssize_t kMostKeys = 85;
  static constexpr Py_ssize_t kMostSlots = 128;

  InsertedTable() = default;
  // A copy of the table laid out (not of the ones it was played out on).
  InsertedTable(const InsertedTable& other) { *this = other; }
  InsertedTable& operator=(const InsertedTable& other);

  // Plays out the insertions of `count` keys (at most kMostKeys), the k-th
  // of hash hash_of(k).
  template <class HashOf>
  void insert_all(Py_ssize_t count, HashOf hash_of);

  Py_ssize_t size() const { return table_->size; }
  bool taken(size_t slot) const { return table_->taken(slot); }
  // The key in a taken slot.
  std::int16_t at(size_t slot) const { return table_->at[slot]; }
  void set(size_t slot, std::int16_t key) { table_->at[slot] = key; }
  // each(slot, key) for the taken slots, in slot order.
  template <class Each>
  void each(Each each) const;

  // The first slot of a hash's probe sequence, and the one after `p`.
  struct Probe {
    size_t slot;
    size_t perturb;
  };
  Probe first(long hash) const {
    const size_t h = static_cast<size_t>(hash);
    return {h & static_cast<size_t>(table_->size - 1), h};
  }
  Probe next(Probe p) const {
    const size_t i = (p.slot << 2) + p.slot + p.perturb + 1;
    return {i & static_cast<size_t>(table_->size - 1), p.perturb >> kPerturbShift};
  }

 private:
  static constexpr int kPerturbShift = 5;
  static constexpr Py_ssize_t kWords = kMostSlots / 32;
  static constexpr Py_ssize_t kFirstSize = 8;

  struct Slots {
    std::uint32_t used[kWords];
    std::int16_t at[kMostSlots];
    Py_ssize_t size;

    void clear(Py_ssize_t new_size) {
      size = new_size;
      for (Py_ssize_t w = 0; w < kWords; ++w) used[w] = 0;
    }
    bool taken(size_t slot) const { return (used[slot >> 5] >> (slot & 31)) & 1u; }
    // lookdict_string's probe sequence, to its first free slot.
    size_t free_slot(long hash) const {
      const size_t mask = static_cast<size_t>(size - 1);
      size_t i = static_cast<size_t>(hash) & mask;
      for (size_t perturb = static_cast<size_t>(hash); taken(i & mask); perturb >>= kPerturbShift)
        i = (i << 2) + i + perturb + 1;
      return i & mask;
    }
    void put(size_t slot, std::int16_t key) {
      used[slot >> 5] |= 1u << (slot & 31);
      at[slot] = key;
    }
  };
  // The smallest power of two above 4 x used.
  static Py_ssize_t size_for(Py_ssize_t used) {
    Py_ssize_t size = kFirstSize;
    while (size <= 4 * used) size <<= 1;
    return size;
  }
  static int lowest_bit(std::uint32_t bits) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctz(bits);
#else
    int b = 0;
    while (!((bits >> b) & 1u)) ++b;
    return b;
#endif
  }

  Slots tables_[2];
  Slots* table_ = &tables_[0];
};

// A new dict whose table is `table`, slot i holding pairs[2k] and
// pairs[2k + 1] (key and value, with hashes[k]) for k = table.at(i), as
// PyDict_New() and the insertions `table` played out would have made it.
// The keys are distinct exact str. NULL, with the error set, when memory
// runs out.
Object dict_of_table(const InsertedTable& table, PyObject* const* pairs, const long* hashes, Py_ssize_t count);

template <class HashOf>
void InsertedTable::insert_all(Py_ssize_t count, HashOf hash_of) {
  Slots* table = &tables_[0];
  table->clear(kFirstSize);
  // A table is rebuilt after the insertion that makes used * 3 >= size * 2.
  Py_ssize_t rebuilt_at = (2 * kFirstSize + 2) / 3;
  for (Py_ssize_t k = 0; k < count; ++k) {
    table->put(table->free_slot(hash_of(k)), static_cast<std::int16_t>(k));
    const Py_ssize_t used = k + 1;
    if (used < rebuilt_at) continue;
    // Rebuilt for 4 x used, its keys put in again in the order of their
    // old slots.
    Slots* rebuilt = table == &tables_[0] ? &tables_[1] : &tables_[0];
    rebuilt->clear(size_for(used));
    table_ = table;
    each([rebuilt, &hash_of](size_t, std::int16_t key) { rebuilt->put(rebuilt->free_slot(hash_of(key)), key); });
    table = rebuilt;
    rebuilt_at = (2 * table->size + 2) / 3;
  }
  table_ = table;
}

inline InsertedTable& InsertedTable::operator=(const InsertedTable& other) {
  if (this == &other) return *this;
  const Slots& from = *other.table_;
  Slots& to = tables_[0];
  to.size = from.size;
  for (Py_ssize_t w = 0; w < kWords; ++w) to.used[w] = from.used[w];
  std::memcpy(to.at, from.at, sizeof to.at[0] * static_cast<size_t>(from.size));
  table_ = &to;
  return *this;
}

template <class Each>
void InsertedTable::each(Each each) const {
  const Py_ssize_t words = (table_->size + 31) / 32;
  for (Py_ssize_t w = 0; w < words; ++w) {
    for (std::uint32_t bits = table_->used[w]; bits; bits &= bits - 1) {
      const size_t slot = static_cast<size_t>(32 * w + lowest_bit(bits));
      each(slot, table_->at[slot]);
    }
  }
}

}  // namespace pyl
