// _costmodel: the operations of the benchmark's cost model (bench/model.py),
// each run on its own in a loop that callgrind counts, with the objects of
// the path it belongs to. An operation is what an implementation of the
// catalogue that is exact in every state of the interpreter cannot leave
// out: a function of the interpreter it must call, a look-up it must make,
// a layout it must know. Each iteration does the operation once and
// releases what it made, as the path does.
//
//   measure(name, n, *objects)   runs operation `name` n times inside
//                                cost_model_loop, the one function counted
//   minimal(result)              a callable that does nothing but answer
//                                `result`, and binds as a def does (a bound
//                                method): the cheapest method or getter of
//                                any implementation, for the stand-in models
//                                whose dispatch the probes measure
#include <cmath>
#include <math.h>

#include <Python.h>
#include <frameobject.h>

#include <cstdint>
#include <cstring>

namespace {

// ------------------------------------------------------------- operations

// An operation's objects, as measure() was given them.
using Op = bool (*)(PyObject* const* o, Py_ssize_t n);

// A str key's look-up in a dict as the interpreter's own reads of names
// make it (LOAD_GLOBAL): the dict's look-up function with the cached hash.
PyObject* lookup(PyObject* d, PyObject* key) {
  auto* mp = reinterpret_cast<PyDictObject*>(d);
  PyDictEntry* entry = mp->ma_lookup(mp, key, reinterpret_cast<PyStringObject*>(key)->ob_shash);
  return entry ? entry->me_value : nullptr;
}

// The loop's own cost, taken off every other operation.
bool nothing(PyObject* const*, Py_ssize_t) { return true; }

// (d, key): one look-up of a str key in a dict.
bool dict_lookup(PyObject* const* o, Py_ssize_t) {
  lookup(o[0], o[1]);
  return true;
}

// (o, name): o.name for an object that reads attributes with the generic
// look-up: the type's look-up (through the type's method cache), whether
// what it found is a data descriptor, then the instance dict's look-up;
// what the class holds when the instance dict has not got the name. The
// value held and released, as a caller holds it while it uses it.
bool attribute(PyObject* const* o, Py_ssize_t) {
  PyTypeObject* tp = Py_TYPE(o[0]);
  PyObject* descr = _PyType_Lookup(tp, o[1]);
  if (descr && Py_TYPE(descr)->tp_descr_set) return false;  // not the case measured
  PyObject* found = nullptr;
  if (tp->tp_dictoffset > 0) {
    PyObject* dict = *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(o[0]) + tp->tp_dictoffset);
    if (dict) found = lookup(dict, o[1]);
  }
  if (!found) found = descr;
  Py_XINCREF(found);
  Py_XDECREF(found);
  return found != nullptr;
}

// (cls, name): an attribute of a class found in the class: type's own
// look-up on the metaclass for a data descriptor, then the class's.
bool class_attribute(PyObject* const* o, Py_ssize_t) {
  PyObject* meta = _PyType_Lookup(Py_TYPE(o[0]), o[1]);
  if (meta) return false;  // not the case measured
  PyObject* found = _PyType_Lookup(reinterpret_cast<PyTypeObject*>(o[0]), o[1]);
  Py_XINCREF(found);
  Py_XDECREF(found);
  return found != nullptr;
}

// (globals): the built-ins a frame of the module's code gets, as PyFrame_New
// chooses them: those of the calling frame when it runs in the same
// namespace, otherwise globals["__builtins__"] (a module: its dict).
bool builtins_of(PyObject* const* o, Py_ssize_t) {
  static PyObject* key = PyString_InternFromString("__builtins__");
  if (!key) return false;
  PyFrameObject* back = PyEval_GetFrame();
  if (back && back->f_globals == o[0]) return true;
  PyObject* builtins = lookup(o[0], key);
  if (builtins && PyModule_Check(builtins)) builtins = PyModule_GetDict(builtins);
  return builtins && PyDict_Check(builtins);
}

// (type, obj, name): super(type, obj).name's look-up for an instance: obj's
// class a subtype of type, then the name looked up in the dict of each
// class after type in that class's MRO, up to the first that has it.
bool super_walk(PyObject* const* o, Py_ssize_t) {
  PyTypeObject* start = Py_TYPE(o[1]);
  if (!PyType_IsSubtype(start, reinterpret_cast<PyTypeObject*>(o[0]))) return false;
  PyObject* mro = start->tp_mro;
  const Py_ssize_t n = PyTuple_GET_SIZE(mro);
  Py_ssize_t i = 0;
  while (i < n && PyTuple_GET_ITEM(mro, i) != o[0]) ++i;
  for (++i; i < n; ++i)
    if (lookup(reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro, i))->tp_dict, o[2])) return true;
  return false;
}

// (): one recursion level entered and left, as PyObject_Call (" while
// calling a Python object"), a frame ("") and PyObject_RichCompare (" in
// cmp") enter one: the depth checked against the limit, which host code
// run between two of them may have changed.
bool recursion_level(PyObject* const*, Py_ssize_t) {
  if (Py_EnterRecursiveCall(const_cast<char*>(""))) return false;
  Py_LeaveRecursiveCall();
  return true;
}

// (type, name): the type's own look-up of a name (through its method
// cache): int()'s look-up of __trunc__ on unicode, which a program can
// give it.
bool type_lookup(PyObject* const* o, Py_ssize_t) {
  volatile PyObject* found = _PyType_Lookup(reinterpret_cast<PyTypeObject*>(o[0]), o[1]);
  (void)found;
  return true;
}

// (a, b): a == b for an exact str a and a bool b: their types alone
// answer (a str never equals a bool, and neither can warn).
bool str_bool_equals(PyObject* const* o, Py_ssize_t) {
  volatile bool same = PyString_CheckExact(o[0]) && PyBool_Check(o[1]) ? false : o[0] == o[1];
  (void)same;
  return true;
}

// (text): u"%s" % text for a non-empty exact unicode: a new unicode of its
// characters, released as the caller releases the result.
bool text_copy(PyObject* const* o, Py_ssize_t) {
  const Py_ssize_t size = PyUnicode_GET_SIZE(o[0]);
  PyObject* copy = PyUnicode_FromUnicode(nullptr, size);
  if (!copy) return false;
  Py_UNICODE_COPY(PyUnicode_AS_UNICODE(copy), PyUnicode_AS_UNICODE(o[0]), size);
  Py_DECREF(copy);
  return true;
}

// (pattern, value): the interpreter's own u"%s" % value, for comparison.
bool unicode_format(PyObject* const* o, Py_ssize_t) {
  PyObject* made = PyUnicode_Format(o[0], o[1]);
  Py_XDECREF(made);
  return made != nullptr;
}

// (o): bool(o).
bool truth(PyObject* const* o, Py_ssize_t) { return PyObject_IsTrue(o[0]) >= 0; }

// (text): int(text) for an exact unicode of at most nine ASCII digits: the
// int they spell, which is what PyNumber_Int's parse makes of them (the
// texts of the paths measured are such).
bool int_of_text(PyObject* const* o, Py_ssize_t) {
  const Py_UNICODE* c = PyUnicode_AS_UNICODE(o[0]);
  const Py_ssize_t size = PyUnicode_GET_SIZE(o[0]);
  if (size < 1 || size > 9) return false;
  long value = 0;
  for (Py_ssize_t i = 0; i < size; ++i) {
    if (c[i] < '0' || c[i] > '9') return false;
    value = 10 * value + (c[i] - '0');
  }
  PyObject* made = PyInt_FromLong(value);
  Py_XDECREF(made);
  return made != nullptr;
}

// (a, b): a == b for exact str a and b: their lengths and bytes.
bool str_equals(PyObject* const* o, Py_ssize_t) {
  volatile bool same = PyString_GET_SIZE(o[0]) == PyString_GET_SIZE(o[1]) &&
                       std::memcmp(PyString_AS_STRING(o[0]), PyString_AS_STRING(o[1]), PyString_GET_SIZE(o[0])) == 0;
  (void)same;
  return true;
}

// A def run as a call runs it: the recursion check, then its code with the
// positional arguments and keyword pairs where they stand.
PyObject* run(PyObject* f, PyObject** args, int nargs, PyObject** pairs, int npairs) {
  if (Py_EnterRecursiveCall(const_cast<char*>(" while calling a Python object"))) return nullptr;
  PyObject* defaults = PyFunction_GET_DEFAULTS(f);
  PyObject* result = PyEval_EvalCodeEx(
      reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(f)), PyFunction_GET_GLOBALS(f), nullptr, args, nargs, pairs,
      npairs, defaults ? &PyTuple_GET_ITEM(defaults, 0) : nullptr, defaults ? static_cast<int>(PyTuple_GET_SIZE(defaults)) : 0,
      PyFunction_GET_CLOSURE(f));
  Py_LeaveRecursiveCall();
  return result;
}

// (f, args, pairs): the def f run with the tuple's items by position and the
// tuple `pairs` (k0, v0, k1, v1, ...) as keywords; its result released.
bool run_def(PyObject* const* o, Py_ssize_t) {
  PyObject* result = run(o[0], &PyTuple_GET_ITEM(o[1], 0), static_cast<int>(PyTuple_GET_SIZE(o[1])),
                         &PyTuple_GET_ITEM(o[2], 0), static_cast<int>(PyTuple_GET_SIZE(o[2]) / 2));
  Py_XDECREF(result);
  return result != nullptr;
}

// (cls): an instance of cls made as the class call makes it (its tp_new),
// and released: what run_init's instance costs, taken off it.
bool make_instance(PyObject* const* o, Py_ssize_t) {
  auto* cls = reinterpret_cast<PyTypeObject*>(o[0]);
  static PyObject* empty = PyTuple_New(0);
  if (!empty) return false;
  PyObject* made = cls->tp_new(cls, empty, nullptr);
  Py_XDECREF(made);
  return made != nullptr;
}

// (f, cls, pairs): the base initialiser f run with a new instance of cls
// and the keyword pairs; the instance then released with what f stored on
// it, as the path releases the instance it made.
bool run_init(PyObject* const* o, Py_ssize_t) {
  auto* cls = reinterpret_cast<PyTypeObject*>(o[1]);
  static PyObject* empty = PyTuple_New(0);
  if (!empty) return false;
  PyObject* self = cls->tp_new(cls, empty, nullptr);
  if (!self) return false;
  PyObject* result = run(o[0], &self, 1, &PyTuple_GET_ITEM(o[2], 0), static_cast<int>(PyTuple_GET_SIZE(o[2]) / 2));
  Py_XDECREF(result);
  Py_DECREF(self);
  return result != nullptr;
}

// (k1, v1, k2, v2): a new dict given two keys, and released; with
// new_dict below taken off, the two insertions and their release.
bool dict_of_two(PyObject* const* o, Py_ssize_t) {
  PyObject* d = PyDict_New();
  if (!d) return false;
  const bool done = PyDict_SetItem(d, o[0], o[1]) == 0 && PyDict_SetItem(d, o[2], o[3]) == 0;
  Py_DECREF(d);
  return done;
}

bool new_dict(PyObject* const*, Py_ssize_t) {
  PyObject* d = PyDict_New();
  Py_XDECREF(d);
  return d != nullptr;
}

// The slot a dict of `size` slots gives a key of `hash` inserted now: the
// first free slot of its probe sequence.
constexpr int kPerturbShift = 5;
constexpr Py_ssize_t kMostSlots = 512;
constexpr Py_ssize_t kMostKeys = 341;

struct Slots {
  std::int16_t at[kMostSlots];
  Py_ssize_t size;
  void clear(Py_ssize_t new_size) {
    size = new_size;
    std::memset(at, 0xff, sizeof at[0] * static_cast<size_t>(size));
  }
  Py_ssize_t free_slot(long hash) const {
    const size_t mask = static_cast<size_t>(size - 1);
    size_t i = static_cast<size_t>(hash) & mask;
    for (size_t perturb = static_cast<size_t>(hash); at[i & mask] >= 0; perturb >>= kPerturbShift)
      i = (i << 2) + i + perturb + 1;
    return static_cast<Py_ssize_t>(i & mask);
  }
};

// The row's entries in its own order: each key and value held (as they must
// be while the base initialiser runs: its frame's allocation can start a
// collection that runs any code), their hashes read. The number read.
Py_ssize_t hold_entries(PyObject* row, PyObject** held, long* hashes) {
  auto* from = reinterpret_cast<PyDictObject*>(row);
  const Py_ssize_t count = from->ma_used;
  Py_ssize_t n = 0;
  for (Py_ssize_t i = 0; n < count; ++i) {
    PyDictEntry& entry = from->ma_table[i];
    if (!entry.me_value) continue;
    Py_INCREF(entry.me_key);
    Py_INCREF(entry.me_value);
    held[2 * n] = entry.me_key;
    held[2 * n + 1] = entry.me_value;
    if (hashes) hashes[n] = entry.me_hash;
    ++n;
  }
  return n;
}

void release(PyObject** held, Py_ssize_t n) {
  for (Py_ssize_t i = 0; i < 2 * n; ++i) Py_DECREF(held[i]);
}

// (row): the row's keys and values as keyword pairs in the row's own
// order, held while the base initialiser runs with them, released after.
bool pairs(PyObject* const* o, Py_ssize_t) {
  if (reinterpret_cast<PyDictObject*>(o[0])->ma_used > kMostKeys) return false;
  PyObject* held[2 * kMostKeys];
  release(held, hold_entries(o[0], held, nullptr));
  return true;
}

// (row): the same pairs in the order in which a dict made by inserting the
// row's keys one by one, in the row's own order, iterates: its table sizes
// and rebuilds played out on slot indices (a new dict has 8 slots; an
// insertion that leaves it two thirds full rebuilds it for 4 x its keys,
// re-inserting in slot order). What the base initialiser receives in place
// of the body's **kwargs dict, which nothing else sees.
bool laid_out_pairs(PyObject* const* o, Py_ssize_t) {
  if (reinterpret_cast<PyDictObject*>(o[0])->ma_used > kMostKeys) return false;
  PyObject* held[2 * kMostKeys];
  long hashes[kMostKeys];
  const Py_ssize_t n = hold_entries(o[0], held, hashes);
  Slots tables[2];
  Slots* table = &tables[0];
  table->clear(8);
  for (Py_ssize_t k = 0; k < n; ++k) {
    table->at[table->free_slot(hashes[k])] = static_cast<std::int16_t>(k);
    const Py_ssize_t used = k + 1;
    if (used * 3 < table->size * 2) continue;
    Slots* rebuilt = table == &tables[0] ? &tables[1] : &tables[0];
    Py_ssize_t size = 8;
    while (size <= 4 * used) size <<= 1;
    rebuilt->clear(size);
    for (Py_ssize_t i = 0; i < table->size; ++i)
      if (table->at[i] >= 0) rebuilt->at[rebuilt->free_slot(hashes[table->at[i]])] = table->at[i];
    table = rebuilt;
  }
  volatile std::int16_t first = table->at[0];
  (void)first;
  release(held, n);
  return true;
}

struct Named {
  const char* name;
  Op op;
  Py_ssize_t arity;
};

const Named kOps[] = {
    {"nothing", nothing, 0},
    {"dict_lookup", dict_lookup, 2},
    {"attribute", attribute, 2},
    {"class_attribute", class_attribute, 2},
    {"builtins_of", builtins_of, 1},
    {"super_walk", super_walk, 3},
    {"text_copy", text_copy, 1},
    {"unicode_format", unicode_format, 2},
    {"truth", truth, 1},
    {"int_of_text", int_of_text, 1},
    {"str_equals", str_equals, 2},
    {"str_bool_equals", str_bool_equals, 2},
    {"recursion_level", recursion_level, 0},
    {"type_lookup", type_lookup, 2},
    {"run_def", run_def, 3},
    {"make_instance", make_instance, 1},
    {"run_init", run_init, 3},
    {"dict_of_two", dict_of_two, 4},
    {"new_dict", new_dict, 0},
    {"pairs", pairs, 1},
    {"laid_out_pairs", laid_out_pairs, 1},
};

}  // namespace

// The one function callgrind counts (--toggle-collect=cost_model_loop): the
// operation n times. Not inlined, so that it stays a function of its own.
extern "C" __attribute__((noinline)) bool cost_model_loop(Op op, PyObject* const* o, Py_ssize_t arity, long n) {
  bool done = true;
  for (long i = 0; i < n && done; ++i) done = op(o, arity);
  return done;
}

namespace {

PyObject* measure(PyObject*, PyObject* args) {
  const Py_ssize_t given = PyTuple_GET_SIZE(args);
  if (given < 2 || !PyString_Check(PyTuple_GET_ITEM(args, 0))) {
    PyErr_SetString(PyExc_TypeError, "measure(name, n, *objects)");
    return nullptr;
  }
  const char* name = PyString_AS_STRING(PyTuple_GET_ITEM(args, 0));
  const long n = PyInt_AsLong(PyTuple_GET_ITEM(args, 1));
  if (n == -1 && PyErr_Occurred()) return nullptr;
  for (const Named& entry : kOps) {
    if (std::strcmp(entry.name, name) != 0) continue;
    if (given - 2 != entry.arity) {
      PyErr_Format(PyExc_TypeError, "%s takes %zd objects", name, entry.arity);
      return nullptr;
    }
    if (!cost_model_loop(entry.op, &PyTuple_GET_ITEM(args, 2), entry.arity, n)) {
      if (!PyErr_Occurred()) PyErr_Format(PyExc_ValueError, "%s: not the case the model measures", name);
      return nullptr;
    }
    Py_RETURN_NONE;
  }
  PyErr_Format(PyExc_KeyError, "no operation %s", name);
  return nullptr;
}

// ----------------------------------------------------------- minimal method

struct Minimal {
  PyObject_HEAD
  PyObject* result;
};

void minimal_dealloc(PyObject* self) {
  Py_XDECREF(reinterpret_cast<Minimal*>(self)->result);
  PyObject_Del(self);
}

PyObject* minimal_call(PyObject* self, PyObject*, PyObject*) {
  PyObject* result = reinterpret_cast<Minimal*>(self)->result;
  Py_INCREF(result);
  return result;
}

PyObject* minimal_get(PyObject* self, PyObject* obj, PyObject* type) {
  if (obj == Py_None) obj = nullptr;
  return PyMethod_New(self, obj, type);
}

PyTypeObject minimal_type;

PyObject* minimal(PyObject*, PyObject* result) {
  auto* made = PyObject_New(Minimal, &minimal_type);
  if (!made) return nullptr;
  Py_INCREF(result);
  made->result = result;
  return reinterpret_cast<PyObject*>(made);
}

PyMethodDef kMethods[] = {
    {"measure", measure, METH_VARARGS, nullptr},
    {"minimal", minimal, METH_O, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void init_costmodel(void) {
  PyTypeObject& t = minimal_type;
  Py_TYPE(&t) = &PyType_Type;
  Py_REFCNT(&t) = 1;
  t.tp_name = "_costmodel.minimal";
  t.tp_basicsize = sizeof(Minimal);
  t.tp_dealloc = minimal_dealloc;
  t.tp_call = minimal_call;
  t.tp_flags = Py_TPFLAGS_DEFAULT;
  t.tp_descr_get = minimal_get;
  if (PyType_Ready(&t) < 0) return;
  Py_InitModule4("_costmodel", kMethods, nullptr, nullptr, PYTHON_API_VERSION);
}
