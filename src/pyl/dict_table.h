// Dicts made with their tables laid out directly, where the layout that
// the interpreter's own insertions would give follows from the keys'
// stored hashes alone.
#pragma once
#include "python.h"

#include "object.h"

namespace pyl {

// The dict that PyDict_New() and then PyDict_SetItem() of each item of
// `source`, in the order PyDict_Next gives them, would make: the same
// table size and the same slot for every entry, so that it iterates in the
// same order. `source` is a dict whose keys are all exact str; NULL with
// the error set when memory runs out. Large dicts are made by those
// insertions themselves.
Object copy_as_inserted(PyObject* source);

}  // namespace pyl
