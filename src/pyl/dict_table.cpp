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

Object dict_of_table(const InsertedTable& table, PyObject* const* pairs, const long* hashes, Py_ssize_t count) {
  const Py_ssize_t size = table.size();
  Object made = steal(_PyDict_NewPresized(size - 1));
  if (!made) return made;
  auto* to = reinterpret_cast<PyDictObject*>(made.get());
  if (to->ma_mask + 1 != size || to->ma_used != 0) {  // not the empty table asked for: never here
    PyErr_SetString(PyExc_SystemError, "a new dict has not the table it was made for");
    return Object();
  }
  bool holds_containers = false;
  table.each([&](size_t slot, std::int16_t k) {
    PyObject* key = pairs[2 * k];
    PyObject* value = pairs[2 * k + 1];
    Py_INCREF(key);
    Py_INCREF(value);
    to->ma_table[slot].me_key = key;
    to->ma_table[slot].me_hash = hashes[k];
    to->ma_table[slot].me_value = value;
    holds_containers = holds_containers || _PyObject_GC_MAY_BE_TRACKED(value);
  });
  to->ma_fill = to->ma_used = count;
  // As the dict's own insertion does: tracked once it holds a container.
  if (holds_containers && !_PyObject_GC_IS_TRACKED(made.get())) PyObject_GC_Track(made.get());
  return made;
}

}  // namespace pyl
