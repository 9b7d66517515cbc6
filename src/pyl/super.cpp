// super(type, obj).name for an instance, as the built-in super finds and
// binds it, without making the super object (or a bound method, or an
// argument tuple) on the way when what it finds is a plain def or property.
#include "ops.h"

#include <structmember.h>

#include <cstdint>
#include <cstring>

namespace pyl {

namespace {

// The interpreter tags a class with a version while it caches the class's
// attribute look-ups, and takes the tag away when the class or any class
// it derives from changes (an attribute, its bases, its MRO). What
// found_after() finds is kept under the tag of the instance's class in the
// same way: while the tag stands, every dict of that class's MRO is as it
// was, so the same look-up finds the same object, still held by its dict.
struct Remembered {
  PyTypeObject* start = nullptr;
  unsigned int tag = 0;
  PyObject* type = nullptr;  // in start's MRO, which holds it while the tag stands
  PyObject* name = nullptr;  // held: the pointer must stay that name's
  PyObject* found = nullptr;
};

constexpr std::uintptr_t kRemembered = 64;
Remembered remembered[kRemembered];

Remembered& slot_for(PyTypeObject* start, PyObject* type, PyObject* name) {
  const auto mixed = reinterpret_cast<std::uintptr_t>(start) ^ (reinterpret_cast<std::uintptr_t>(type) >> 3) ^
                     (reinterpret_cast<std::uintptr_t>(name) >> 5);
  return remembered[(mixed >> 4) % kRemembered];
}

bool tagged(PyTypeObject* t) { return PyType_HasFeature(t, Py_TPFLAGS_VALID_VERSION_TAG) != 0; }

// The value in the dict of the first class after `type` in the MRO of
// `start` that has the name, as super's look-up finds it. Borrowed; NULL
// when none has it.
PyObject* walk_after(PyTypeObject* start, PyObject* type, PyObject* name) {
  PyObject* mro = start->tp_mro;
  const Py_ssize_t n = mro ? PyTuple_GET_SIZE(mro) : 0;
  Py_ssize_t i = 0;
  while (i < n && PyTuple_GET_ITEM(mro, i) != type) ++i;
  for (++i; i < n; ++i) {
    PyObject* base = PyTuple_GET_ITEM(mro, i);
    PyObject* dict;
    if (PyType_Check(base))
      dict = reinterpret_cast<PyTypeObject*>(base)->tp_dict;
    else if (PyClass_Check(base))
      dict = reinterpret_cast<PyClassObject*>(base)->cl_dict;
    else
      continue;
    if (PyObject* found = PyDict_GetItem(dict, name)) return found;
  }
  return nullptr;
}

// walk_after() for an instance of `type` or of a class derived from it,
// the case super's look-up handles in that way (`*plain` tells whether it
// applies), remembered under the tag of the instance's class.
PyObject* found_after(PyObject* type, PyObject* obj, PyObject* name, bool* plain) {
  PyTypeObject* start = Py_TYPE(obj);
  Remembered& slot = slot_for(start, type, name);
  const bool was_tagged = tagged(start);
  const unsigned int tag = start->tp_version_tag;
  if (was_tagged && slot.start == start && slot.tag == tag && slot.type == type && slot.name == name) {
    *plain = true;  // as it was when remembered: nothing it depends on has changed
    return slot.found;
  }
  *plain = PyType_Check(type) && !PyType_Check(obj) && PyType_IsSubtype(start, reinterpret_cast<PyTypeObject*>(type));
  if (!*plain) return nullptr;
  PyObject* found = walk_after(start, type, name);
  // Only a look-up that no change interrupted (a key's comparison can run
  // code) is kept.
  if (found && was_tagged && tagged(start) && start->tp_version_tag == tag) {
    Py_INCREF(name);
    Py_XDECREF(slot.name);
    slot = Remembered{start, tag, type, name, found};
  }
  return found;
}

Object super_object(PyObject* type, PyObject* obj) {
  return call(reinterpret_cast<PyObject*>(&PySuper_Type), {type, obj});
}

// The getter of a property (its member "fget"), or NULL.
PyObject* property_getter(PyObject* property) {
  static const Py_ssize_t offset = [] {
    for (PyMemberDef* member = PyProperty_Type.tp_members; member && member->name; ++member)
      if (std::strcmp(member->name, "fget") == 0 && member->type == T_OBJECT) return member->offset;
    return Py_ssize_t{-1};
  }();
  return offset < 0 ? nullptr : *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(property) + offset);
}

// super(type, obj).name, from what found_after() gave.
Object bound_found(PyObject* found, bool plain, PyObject* type, PyObject* obj, PyObject* name) {
  if (!plain) return attr(super_object(type, obj).get(), name);
  if (!found) {
    Object super = super_object(type, obj);
    return super ? check(PyObject_GenericGetAttr(super.get(), name)) : super;
  }
  Object held = borrow(found);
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

Object super_attr(PyObject* type, PyObject* obj, PyObject* name) {
  if (!type || !obj || !name) return Object();
  bool plain;
  PyObject* found = found_after(type, obj, name, &plain);
  return bound_found(found, plain, type, obj, name);
}

Object super_call(PyObject* type, PyObject* obj, PyObject* name, PyObject* kw) {
  if (!type || !obj || !name) return Object();
  bool plain;
  PyObject* found = found_after(type, obj, name, &plain);
  if (found && PyFunction_Check(found)) {
    // A def bound to obj and called is the def called with obj first. A
    // def binds no keywords and an empty dict of them alike: no dict to read.
    Object held = borrow(found);
    const bool no_keywords = kw && PyDict_CheckExact(kw) && reinterpret_cast<PyDictObject*>(kw)->ma_used == 0;
    return call_def(found, &obj, 1, no_keywords ? nullptr : kw);
  }
  Object bound = bound_found(found, plain, type, obj, name);
  if (!bound) return bound;
  return call_with(bound.get(), nullptr, kw);
}

}  // namespace pyl
