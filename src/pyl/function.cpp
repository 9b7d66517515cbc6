#include "function.h"

#include <cstddef>

#include "ops.h"
#include "traceback.h"

namespace pyl {

namespace {

void function_dealloc(PyObject* self) {
  PyObject_GC_UnTrack(self);
  auto* fn = reinterpret_cast<Function*>(self);
  if (fn->weakrefs) PyObject_ClearWeakRefs(self);
  Py_XDECREF(fn->dict);
  Py_XDECREF(fn->globals);
  Py_XDECREF(fn->owner);
  Py_XDECREF(fn->qualname);
  Py_XDECREF(fn->defaults);
  Py_XDECREF(fn->code);
  Py_XDECREF(fn->unbound);
  PyObject_GC_Del(self);
}

int function_traverse(PyObject* self, visitproc visit, void* arg) {
  auto* fn = reinterpret_cast<Function*>(self);
  Py_VISIT(fn->globals);
  Py_VISIT(fn->defaults);
  Py_VISIT(fn->unbound);
  Py_VISIT(fn->dict);
  return 0;
}

int function_clear(PyObject* self) {
  auto* fn = reinterpret_cast<Function*>(self);
  Py_CLEAR(fn->globals);
  Py_CLEAR(fn->defaults);
  Py_CLEAR(fn->unbound);
  Py_CLEAR(fn->dict);
  return 0;
}

PyObject* function_call(PyObject* self, PyObject* args, PyObject* kw) {
  auto* fn = reinterpret_cast<Function*>(self);
  if (!fn->globals) {
    PyErr_SetString(PyExc_SystemError, "function has been cleared");
    return nullptr;
  }
  // Keep the namespace alive while the body runs, whatever the body does to
  // the module.
  Object globals = borrow(fn->globals);
  // The built-ins its frame would take, before the arguments are bound.
  CallBuiltins builtins(fn->globals);
  if (!builtins) return nullptr;
  Object result = fn->run ? fn->run(*fn, args, kw) : fn->def->impl(*fn, args, kw);
  if (!result && !PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error return without exception set");
  return result.release();
}

// Binds like a Python function: instance access gives a bound method, class
// access an unbound one that checks the instance's class.
PyObject* function_get(PyObject* self, PyObject* obj, PyObject* type) {
  if (obj == Py_None) obj = nullptr;
  PyObject* unbound = reinterpret_cast<Function*>(self)->unbound;
  return PyMethod_New(obj || !unbound ? self : unbound, obj, type);
}

// The builtin behind an unbound method: its self is the Function.
PyObject* call_unbound(PyObject* self, PyObject* args, PyObject* kw) { return function_call(self, args, kw); }

PyObject* function_repr(PyObject* self) {
  auto* fn = reinterpret_cast<Function*>(self);
  return PyString_FromFormat("<function %s at %p>", fn->def->name, static_cast<void*>(self));
}

PyObject* get_name(PyObject* self, void*) {
  return PyString_FromString(reinterpret_cast<Function*>(self)->def->name);
}

PyObject* get_none(PyObject*, void*) { Py_RETURN_NONE; }

PyObject* get_defaults(PyObject* self, void*) {
  PyObject* defaults = reinterpret_cast<Function*>(self)->defaults;
  if (!defaults) Py_RETURN_NONE;
  Py_INCREF(defaults);
  return defaults;
}

PyObject* get_module(PyObject* self, void*) {
  auto* fn = reinterpret_cast<Function*>(self);
  PyObject* name = fn->globals ? PyDict_GetItemString(fn->globals, "__name__") : nullptr;
  if (!name) name = Py_None;
  Py_INCREF(name);
  return name;
}

// __dict__ and func_dict, as a def's: made on first use, replaced only by
// a dict.
PyObject* get_dict(PyObject* self, void*) {
  auto* fn = reinterpret_cast<Function*>(self);
  if (!fn->dict && !(fn->dict = PyDict_New())) return nullptr;
  Py_INCREF(fn->dict);
  return fn->dict;
}

int set_dict(PyObject* self, PyObject* value, void*) {
  if (!value) {
    PyErr_SetString(PyExc_TypeError, "function's dictionary may not be deleted");
    return -1;
  }
  if (!PyDict_Check(value)) {
    PyErr_SetString(PyExc_TypeError, "setting function's dictionary to a non-dict");
    return -1;
  }
  auto* fn = reinterpret_cast<Function*>(self);
  PyObject* old = fn->dict;
  Py_INCREF(value);
  fn->dict = value;
  Py_XDECREF(old);
  return 0;
}

PyGetSetDef function_getset[] = {
    {const_cast<char*>("__name__"), get_name, nullptr, nullptr, nullptr},
    {const_cast<char*>("func_name"), get_name, nullptr, nullptr, nullptr},
    {const_cast<char*>("__doc__"), get_none, nullptr, nullptr, nullptr},
    {const_cast<char*>("__defaults__"), get_defaults, nullptr, nullptr, nullptr},
    {const_cast<char*>("func_defaults"), get_defaults, nullptr, nullptr, nullptr},
    {const_cast<char*>("__module__"), get_module, nullptr, nullptr, nullptr},
    {const_cast<char*>("__dict__"), get_dict, set_dict, nullptr, nullptr},
    {const_cast<char*>("func_dict"), get_dict, set_dict, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Zero-initialised, so that no guard (nor the C++ runtime behind it) is
// needed: filled in and made ready on first use, under the interpreter lock.
PyTypeObject function_type_object;
bool function_type_ready = false;

PyTypeObject* function_type() {
  PyTypeObject& t = function_type_object;
  if (function_type_ready) return &t;
  if (!t.tp_name) {
    Py_TYPE(&t) = &PyType_Type;
    Py_REFCNT(&t) = 1;
    t.tp_name = "pyx_function";
    t.tp_basicsize = sizeof(Function);
    t.tp_dealloc = function_dealloc;
    t.tp_repr = function_repr;
    t.tp_call = function_call;
    t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
    t.tp_traverse = function_traverse;
    t.tp_clear = function_clear;
    t.tp_getset = function_getset;
    t.tp_descr_get = function_get;
    t.tp_dictoffset = offsetof(Function, dict);
    t.tp_weaklistoffset = offsetof(Function, weakrefs);
  }
  if (PyType_Ready(&t) < 0) return nullptr;
  function_type_ready = true;
  return &t;
}

// A new function named `qualname` (a new str, or NULL when it could not be
// made).
Object make_named(const FunctionDef& def, const Site& site, PyObject* owner, Object qualname, PyObject* defaults) {
  PyTypeObject* type = function_type();
  if (!owner || !qualname || !type) return Object();
  Object code = entry_code(qualname.get(), site.file, site.globals, kFunctionCode);
  if (!code) return code;
  auto* fn = PyObject_GC_New(Function, type);
  if (!fn) return Object();
  fn->def = &def;
  fn->run = site.run;
  Py_INCREF(site.globals);
  fn->globals = site.globals;
  Py_INCREF(owner);
  fn->owner = owner;
  fn->qualname = qualname.release();
  Py_XINCREF(defaults);
  fn->defaults = defaults;
  fn->code = code.release();
  fn->unbound_def = PyMethodDef{def.name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(call_unbound)),
                                METH_VARARGS | METH_KEYWORDS, nullptr};
  fn->unbound = nullptr;
  fn->dict = nullptr;
  fn->weakrefs = nullptr;
  Object self = steal(reinterpret_cast<PyObject*>(fn));
  fn->unbound = PyCFunction_NewEx(&fn->unbound_def, self.get(), nullptr);
  if (!fn->unbound) return Object();
  PyObject_GC_Track(self.get());
  return self;
}

}  // namespace

Failure Function::fail(int line) const {
  add_traceback(code, globals, line);
  return Failure();
}

Object make_function(const FunctionDef& def, const Site& site, const char* owner, PyObject* defaults) {
  // Interned, as the names a def reads are: its global look-up is then the
  // interpreter's, with the name's hash.
  Object owner_name = intern(owner);
  if (!owner_name) return owner_name;
  Object qualname = check(PyString_FromFormat("%s.%s.%s", site.module, owner, def.name));
  return make_named(def, site, owner_name.get(), std::move(qualname), defaults);
}

Object make_free_function(const FunctionDef& def, const Site& site, PyObject* defaults) {
  Object no_class = check(PyString_FromString(""));
  if (!no_class) return no_class;
  Object qualname = check(PyString_FromFormat("%s.%s", site.module, def.name));
  return make_named(def, site, no_class.get(), std::move(qualname), defaults);
}

}  // namespace pyl
