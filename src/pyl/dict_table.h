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

// The dict that PyDict_New() and then PyDict_SetItem() of each item of
// `source`, in the order PyDict_Next gives them, would make: the same
// table size and the same slot for every entry, so that it iterates in the
// same order. `source` is a dict whose keys are all exact str; NULL with
// the error set when memory runs out. Large dicts are made by those
// insertions themselves.
Object copy_as_inserted(PyObject* source);

}  // namespace pyl
