// super(type, obj).name for an instance, as the built-in super finds and
// binds it, without making the super object (or a bound method, or an
// argument tuple) on the way when what it finds is a plain def or property.
#include "super.h"

#include "ops.h"

#include <structmember.h>

#include <cstring>
#include <utility>

namespace pyl {

namespace {

// PyDict_GetItem(dict, name) as super's look-up asks it of a class's dict.
// For a dict, an exact str name whose hash is cached and no error being
// raised, PyDict_GetItem is, in every 2.7 release, the dict's own look-up
// function called with that hash, NULL (absent) where that look-up fails
// and its error (a key's __eq__ raising) cleared. Every other case (a name
// to hash, an error to keep) is left to PyDict_GetItem.
PyObject* class_dict_get(PyObject* dict, PyObject* name) {
  if (!PyDict_Check(dict) || !PyString_CheckExact(name)) return PyDict_GetItem(dict, name);
  const long hash = reinterpret_cast<PyStringObject*>(name)->ob_shash;
  if (hash == -1 || PyErr_Occurred()) return PyDict_GetItem(dict, name);
  auto* mp = reinterpret_cast<PyDictObject*>(dict);
  PyDictEntry* entry = mp->ma_lookup(mp, name, hash);
  if (entry) return entry->me_value;
  PyErr_Clear();
  return nullptr;
}

// The value in the dict of the first class after `type` in the MRO of
// `start` that has the name, as super's look-up finds it; null when none
// has it.
Object walk_after(PyTypeObject* start, PyObject* type, PyObject* name) {
  // Held: a key's comparison below can run code that gives the class new
  // bases, and with them a new MRO.
  Object mro = borrow(start->tp_mro);
  const Py_ssize_t n = mro ? PyTuple_GET_SIZE(mro.get()) : 0;
  Py_ssize_t i = 0;
  while (i < n && PyTuple_GET_ITEM(mro.get(), i) != type) ++i;
  for (++i; i < n; ++i) {
    PyObject* base = PyTuple_GET_ITEM(mro.get(), i);
    PyObject* dict;
    if (PyType_Check(base))
      dict = reinterpret_cast<PyTypeObject*>(base)->tp_dict;
    else if (PyClass_Check(base))
      dict = reinterpret_cast<PyClassObject*>(base)->cl_dict;
    else
      continue;
    if (PyObject* found = class_dict_get(dict, name)) return borrow(found);
  }
  return Object();
}

// Whether super(type, obj).name is found as walk_after() finds it: `super`
// the built-in type, obj an
// instance (not a class, not None, which leaves the super object unbound)
// of `type` or of a class derived from it, and a name other than
// "__class__", which super leaves to its own attributes.
bool walks_mro(PyObject* super, PyObject* type, PyObject* obj, PyObject* name) {
  if (super != reinterpret_cast<PyObject*>(&PySuper_Type)) return false;
  if (obj == Py_None || PyType_Check(obj) || !PyType_Check(type)) return false;
  if (!PyType_IsSubtype(Py_TYPE(obj), reinterpret_cast<PyTypeObject*>(type))) return false;
  return !(PyString_Check(name) && PyString_GET_SIZE(name) == 9 && std::strcmp(PyString_AS_STRING(name), "__class__") == 0);
}

// walk_after() where super's look-up does that walk (`*plain` tells
// whether it applies). super(type, obj) is then a call of the built-in type
// that is not made: the level its PyObject_Call would spend is checked
// first, as the call checks it (`*failed` with the error set when the limit
// is reached).
Object found_after(PyObject* super, PyObject* type, PyObject* obj, PyObject* name, bool* plain, bool* failed) {
  *plain = walks_mro(super, type, obj, name);
  *failed = false;
  if (!*plain) return Object();
  {
    CallLevel level;
    if (!level) {
      *failed = true;
      return Object();
    }
  }
  return walk_after(Py_TYPE(obj), type, name);
}

Object super_object(PyObject* super, PyObject* type, PyObject* obj) {
  return call(super, {type, obj});
}

// Where a property keeps its getter: the offset of its member "fget", read
// from the interpreter's own table once (a constant of the interpreter's
// build); -1 when it has none.
Py_ssize_t getter_offset() {
  static Py_ssize_t offset = -2;
  if (offset == -2) {
    offset = -1;
    for (PyMemberDef* member = PyProperty_Type.tp_members; member && member->name && offset < 0; ++member)
      if (std::strcmp(member->name, "fget") == 0 && member->type == T_OBJECT) offset = member->offset;
  }
  return offset;
}

// The getter of a property (its member "fget"), or NULL.
PyObject* property_getter(PyObject* property) {
  const Py_ssize_t offset = getter_offset();
  return offset < 0 ? nullptr : *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(property) + offset);
}

// super(type, obj).name, from what found_after() gave.
Object bound_found(Object held, bool plain, PyObject* super, PyObject* type, PyObject* obj, PyObject* name) {
  if (!plain) return attr(super_object(super, type, obj).get(), name);
  if (!held) {
    Object made = super_object(super, type, obj);
    return made ? check(PyObject_GenericGetAttr(made.get(), name)) : made;
  }
  PyObject* found = held.get();
  if (Py_TYPE(found) == &PyProperty_Type) {
    // What the property's __get__ does for an instance: its getter called
    // with it.
    if (PyObject* getter = property_getter(found)) {
      Object keep = borrow(getter);
      if (PyFunction_Check(getter)) return call_def(getter, &obj, 1, nullptr);
      return check(PyObject_CallFunctionObjArgs(getter, obj, nullptr));
    }
  }
  descrgetfunc get = Py_TYPE(found)->tp_descr_get;
  if (!get) return held;
  return check(get(found, obj, reinterpret_cast<PyObject*>(Py_TYPE(obj))));
}

}  // namespace

Object super_attr(PyObject* super, PyObject* type, PyObject* obj, PyObject* name) {
  if (!super || !type || !obj || !name) return Object();
  bool plain, failed;
  Object found = found_after(super, type, obj, name, &plain, &failed);
  if (failed) return found;
  return bound_found(std::move(found), plain, super, type, obj, name);
}

Object super_call(PyObject* super, PyObject* type, PyObject* obj, PyObject* name, PyObject* kw) {
  if (!super || !type || !obj || !name) return Object();
  bool plain, failed;
  Object found = found_after(super, type, obj, name, &plain, &failed);
  if (failed) return found;
  if (found && PyFunction_Check(found.get()) && kw && PyDict_Check(kw)) {
    // f(**kw) of a def bound to obj: the bound method unpacked, the def
    // called through PyObject_Call with obj first and the dict's items, as
    // call_unpacking() would call it, without its argument tuple. A def
    // binds no keywords and an empty dict of them alike: no dict to read.
    const bool no_keywords = PyDict_CheckExact(kw) && reinterpret_cast<PyDictObject*>(kw)->ma_used == 0;
    return call_def(found.get(), &obj, 1, no_keywords ? nullptr : kw);
  }
  Object bound = bound_found(std::move(found), plain, super, type, obj, name);
  if (!bound) return bound;
  return call_unpacking(bound.get(), kw);
}

Object super_found(PyObject* super, PyObject* type, PyObject* obj, PyObject* name, bool* walked, bool* failed) {
  return found_after(super, type, obj, name, walked, failed);
}

Object super_bound(Object found, bool walked, PyObject* super, PyObject* type, PyObject* obj, PyObject* name) {
  return bound_found(std::move(found), walked, super, type, obj, name);
}

}  // namespace pyl
