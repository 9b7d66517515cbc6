// Reading a 2.7 dict's own table, where that is provably what
// the dict's own functions would do. What this relies on, written once:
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
#pragma once
#include "python.h"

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

}  // namespace pyl
