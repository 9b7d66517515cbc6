#include "dict_table.h"

#include <cstdint>
#include <cstring>

namespace pyl {

namespace {

using DictLookup = decltype(PyDictObject::ma_lookup);

// The look-up function a new dict starts with; NULL until known.
DictLookup fresh_lookup = nullptr;

// Learns it from a new dict, once (NULL again if none can be made now).
DictLookup learn_fresh_lookup() {
  PyObject* probe = PyDict_New();
  if (!probe) {
    PyErr_Clear();  // no dict is taken for one this time
    return nullptr;
  }
  fresh_lookup = reinterpret_cast<PyDictObject*>(probe)->ma_lookup;
  Py_DECREF(probe);
  return fresh_lookup;
}

}  // namespace

bool string_keyed(PyObject* d) {
  DictLookup lookup = fresh_lookup ? fresh_lookup : learn_fresh_lookup();
  return lookup && reinterpret_cast<PyDictObject*>(d)->ma_lookup == lookup;
}

PyDictEntry* str_keyed_entry(PyObject* dict, PyObject* name) {
  const long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1 || !PyDict_Check(dict) || !string_keyed(dict)) return nullptr;
  auto* table = reinterpret_cast<PyDictObject*>(dict);
  return table->ma_lookup(table, name, hash);
}

bool dict_get(PyObject* d, PyObject* key, Object* found) {
  if (!key) return false;
  const long hash = PyObject_Hash(key);
  if (hash == -1) return false;
  auto* mp = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = mp->ma_lookup(mp, key, hash);
  if (!entry) return false;
  *found = borrow(entry->me_value);
  return true;
}

namespace {

// The table's rules are those of dict_table.h.
constexpr Py_ssize_t kFirstSize = 8;
constexpr int kPerturbShift = 5;
// Up to 341 keys the table stays at 512 slots or fewer: the scratch tables
// below live on the stack. Longer rows take the insertions themselves.
constexpr Py_ssize_t kMostKeys = 341;
constexpr Py_ssize_t kMostSlots = 512;

bool grows(Py_ssize_t used, Py_ssize_t size) { return used * 3 >= size * 2; }

Py_ssize_t size_for(Py_ssize_t used) {
  Py_ssize_t size = kFirstSize;
  while (size <= 4 * used) size <<= 1;
  return size;
}

// Slot indices of entries; -1 is a free slot.
struct Slots {
  std::int16_t at[kMostSlots];
  Py_ssize_t size;

  void clear(Py_ssize_t new_size) {
    size = new_size;
    std::memset(at, 0xff, sizeof at[0] * static_cast<size_t>(size));  // every slot -1
  }
  // lookdict_string's probe sequence, to its first free slot.
  Py_ssize_t free_slot(long hash) const {
    const size_t mask = static_cast<size_t>(size - 1);
    size_t i = static_cast<size_t>(hash) & mask;
    for (size_t perturb = static_cast<size_t>(hash); at[i & mask] >= 0; perturb >>= kPerturbShift)
      i = (i << 2) + i + perturb + 1;
    return static_cast<Py_ssize_t>(i & mask);
  }
};

Object inserted_one_by_one(PyObject* source) {
  Object made = steal(PyDict_New());
  if (!made) return made;
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (PyDict_Next(source, &pos, &key, &value))
    if (PyDict_SetItem(made.get(), key, value) < 0) return Object();
  return made;
}

}  // namespace

Object copy_as_inserted(PyObject* source) {
  const Py_ssize_t count = PyDict_Size(source);
  if (count > kMostKeys) return inserted_one_by_one(source);

  // The entries in the order of insertion.
  auto* from = reinterpret_cast<PyDictObject*>(source);
  const PyDictEntry* entries[kMostKeys];
  Py_ssize_t n = 0;
  for (Py_ssize_t i = 0; i <= from->ma_mask && n < count; ++i)
    if (from->ma_table[i].me_value) entries[n++] = &from->ma_table[i];

  // The insertions and rebuilds played out on slot indices.
  Slots tables[2];
  Slots* table = &tables[0];
  table->clear(kFirstSize);
  for (Py_ssize_t k = 0; k < n; ++k) {
    table->at[table->free_slot(entries[k]->me_hash)] = static_cast<std::int16_t>(k);
    const Py_ssize_t used = k + 1;
    if (!grows(used, table->size)) continue;
    Slots* rebuilt = table == &tables[0] ? &tables[1] : &tables[0];
    rebuilt->clear(size_for(used));
    for (Py_ssize_t i = 0; i < table->size; ++i)
      if (table->at[i] >= 0) rebuilt->at[rebuilt->free_slot(entries[table->at[i]]->me_hash)] = table->at[i];
    table = rebuilt;
  }

  // A table of that size, each entry put in its slot.
  Object made = steal(_PyDict_NewPresized(table->size - 1));
  if (!made) return made;
  auto* to = reinterpret_cast<PyDictObject*>(made.get());
  if (to->ma_mask + 1 != table->size) return inserted_one_by_one(source);  // not the size asked for: never here
  bool holds_containers = false;
  for (Py_ssize_t i = 0; i < table->size; ++i) {
    if (table->at[i] < 0) continue;
    const PyDictEntry& entry = *entries[table->at[i]];
    Py_INCREF(entry.me_key);
    Py_INCREF(entry.me_value);
    to->ma_table[i].me_key = entry.me_key;
    to->ma_table[i].me_hash = entry.me_hash;
    to->ma_table[i].me_value = entry.me_value;
    holds_containers = holds_containers || _PyObject_GC_MAY_BE_TRACKED(entry.me_value);
  }
  to->ma_fill = to->ma_used = n;
  // As the dict's own insertion does: tracked once it holds a container.
  if (holds_containers && !_PyObject_GC_IS_TRACKED(made.get())) PyObject_GC_Track(made.get());
  return made;
}

}  // namespace pyl
