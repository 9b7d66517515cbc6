// super(type, obj).name in two steps, for callers that call what it finds
// in a way of their own (initialiser.cpp): the look-up, then the binding.
#pragma once
#include "python.h"

#include "object.h"

namespace pyl {

// What super's look-up finds for super(type, obj).name by walking the MRO
// of obj's class after `type`, when it does that walk (*walked: `super` the
// built-in type, obj an instance of type, a name other than "__class__");
// null when it does not, or finds nothing. The walk stands for a call of
// super that is not made: *failed, with the error set, when the level that
// call would spend is not there.
Object super_found(PyObject* super, PyObject* type, PyObject* obj, PyObject* name, bool* walked, bool* failed);
// super(type, obj).name, from what super_found gave.
Object super_bound(Object found, bool walked, PyObject* super, PyObject* type, PyObject* obj, PyObject* name);

}  // namespace pyl
