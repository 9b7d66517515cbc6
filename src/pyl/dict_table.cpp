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

}  // namespace pyl
