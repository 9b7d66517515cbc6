#include "dict_table.h"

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

Object copy_of_plain(PyObject* source, Py_ssize_t count) {
  Object made = check(_PyDict_NewPresized(count + count / 2));
  if (!made) return made;
  auto* from = reinterpret_cast<PyDictObject*>(source);
  auto* to = reinterpret_cast<PyDictObject*>(made.get());
  const size_t mask = static_cast<size_t>(to->ma_mask);
  PyDictEntry* table = to->ma_table;
  bool holds_containers = false;
  for (Py_ssize_t i = 0; i <= from->ma_mask; ++i) {
    const PyDictEntry& entry = from->ma_table[i];
    if (!entry.me_value) continue;  // free or deleted
    size_t perturb = static_cast<size_t>(entry.me_hash);
    size_t j = perturb & mask;
    while (table[j].me_key) {
      j = ((j << 2) + j + perturb + 1) & mask;
      perturb >>= 5;
    }
    Py_INCREF(entry.me_key);
    Py_INCREF(entry.me_value);
    table[j].me_key = entry.me_key;
    table[j].me_hash = entry.me_hash;
    table[j].me_value = entry.me_value;
    holds_containers = holds_containers || _PyObject_GC_MAY_BE_TRACKED(entry.me_value);
  }
  to->ma_fill = to->ma_used = count;
  // As the dict's own insertion does: tracked once it holds a container.
  if (holds_containers && !_PyObject_GC_IS_TRACKED(made.get())) PyObject_GC_Track(made.get());
  return made;
}

}  // namespace pyl
