#include "module.h"

#include <cstring>

#include "ops.h"
#include "own_path.h"
#include "traceback.h"

namespace pyl {

bool Module::bind(PyObject* name, PyObject* value) {
  return name && value && PyDict_SetItem(dict(), name, value) == 0;
}

Object Module::lookup(PyObject* name) const { return name_in_body(dict(), dict(), builtins(), name); }

Object Module::lookup_in(PyObject* class_namespace, PyObject* name) const {
  return name_in_body(class_namespace, dict(), builtins(), name);
}

Failure Module::fail(int line) const {
  add_traceback(code_, dict(), line);
  return Failure();
}

namespace {

// The name sys.modules has the module under (the import's name, whatever
// the module's __name__ says), found without making a key (memory may be
// exhausted). Borrowed; NULL if it is not there.
PyObject* registered_name(PyObject* module) {
  PyObject *key, *value;
  Py_ssize_t pos = 0;
  while (PyDict_Next(PyImport_GetModuleDict(), &pos, &key, &value))
    if (value == module && PyString_Check(key)) return key;
  return nullptr;
}

// What sys.modules has under `name`, when it is the module whose namespace
// is `globals`; NULL otherwise. Borrowed. The namespace identifies the
// module: it is held while the module's body runs, whereas the module may
// be gone (an import hook may take it out of sys.modules with its last
// reference), as a module run from source may go while its frame keeps
// its namespace.
PyObject* registered(PyObject* name, PyObject* globals) {
  PyObject* found = name ? PyDict_GetItem(PyImport_GetModuleDict(), name) : nullptr;
  return found && PyModule_Check(found) && PyModule_GetDict(found) == globals ? found : nullptr;
}

// Takes the module out of sys.modules, if it is still the one there,
// keeping the error that is set. Makes no object: it must work when memory
// has run out.
void forget(PyObject* name, PyObject* globals) {
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  if (registered(name, globals)) PyDict_DelItem(PyImport_GetModuleDict(), name);
  PyErr_Clear();
  PyErr_Restore(type, value, tb);
}

}  // namespace

void initialise(const ModuleDef& def) {
  Object entry = check(PyString_FromFormat("init %s", def.dotted));
  if (!entry) return;
  // Under -OO the compiler leaves docstrings out.
  const char* doc = Py_OptimizeFlag >= 2 ? nullptr : def.doc;
  const int create_line = __LINE__ + 1;
  PyObject* module = Py_InitModule4(def.name, nullptr, doc, nullptr, PYTHON_API_VERSION);
  if (!module) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ImportError, PyString_AS_STRING(entry.get()));
    Object scratch = check(PyDict_New());
    Object code = scratch ? entry_code(entry.get(), def.file, scratch.get(), 0) : Object();
    add_traceback(code.get(), scratch.get(), create_line);
    return;
  }
  PyObject* globals = PyModule_GetDict(module);
  // Held while the body runs, with the name sys.modules has the module under.
  Object namespace_ = borrow(globals);
  Object name = borrow(registered_name(module));
  // The built-ins the module is imported with, as the interpreter gives a
  // module run from source: its functions read their built-ins there (and
  // the frames of its traceback entries take them without making a dict).
  PyObject* key = builtins_key();
  const bool has_builtins =
      key && (PyDict_GetItem(globals, key) || PyDict_SetItem(globals, key, PyEval_GetBuiltins()) == 0);
  // The file, before the body runs, as a module run from source has it (an
  // import hook may look beside the importing module). The loader sets
  // __file__ only after the initialisation, with the path it was given,
  // which then takes this one's place: the same file, maybe spelled
  // otherwise (relative, or "./" before a bare name). Not important enough
  // to fail the import, as the interpreter has it for a module from source.
  if (has_builtins) {
    Object path = own_path();
    if (!path || PyDict_SetItemString(globals, "__file__", path.get()) < 0) PyErr_Clear();
  }
  Object code = has_builtins ? entry_code(entry.get(), def.file, globals, 0) : Object();
  // The body's built-ins, taken once as the module's frame takes them: a
  // later change of its __builtins__ does not reach the body.
  Object builtins = code ? builtins_of(globals) : Object();
  if (!builtins) {
    forget(name.get(), globals);
    return;
  }
  Module m(module, Site{globals, def.dotted, def.file, def.run}, code.get(), std::move(builtins));
  if (def.body(m)) {
    // As the interpreter ends the import of a module run from source: the
    // body may have taken the module out of sys.modules (or put another
    // object in its place, which the import then gives).
    if (name && !PyDict_GetItem(PyImport_GetModuleDict(), name.get()))
      PyErr_Format(PyExc_ImportError, "Loaded module %.200s not found in sys.modules", PyString_AS_STRING(name.get()));
    return;
  }
  if (!PyErr_Occurred()) PyErr_SetString(PyExc_ImportError, PyString_AS_STRING(entry.get()));
  forget(name.get(), globals);
}

namespace {

// The str of `length` bytes at `s`, interned.
Object name_of(const char* s, size_t length) {
  PyObject* name = PyString_FromStringAndSize(s, static_cast<Py_ssize_t>(length));
  if (name) PyString_InternInPlace(&name);
  return check(name);
}

}  // namespace

bool run_import(Module& m, const Import& statement) {
  const int line = statement.line;
  PyObject* importer = PyDict_GetItemString(m.builtins(), "__import__");
  if (!importer) {
    PyErr_SetString(PyExc_ImportError, "__import__ not found");
    return m.fail(line);
  }

  Object fromlist = none();
  size_t count = 0;
  while (count < 8 && statement.names[count]) ++count;
  if (count) {
    fromlist = check(PyTuple_New(static_cast<Py_ssize_t>(count)));
    if (!fromlist) return m.fail(line);
    for (size_t i = 0; i < count; ++i) {
      Object name = intern(statement.names[i]);
      if (!name) return m.fail(line);
      PyTuple_SET_ITEM(fromlist.get(), static_cast<Py_ssize_t>(i), name.release());
    }
  }
  // As the interpreter's import statement calls it in a module without
  // absolute imports, from C (PyEval_CallObject): the level, -1, is left
  // out, so that an __import__ of four parameters, as older import hooks
  // are written, still works.
  Object dotted = intern(statement.module);
  Object held = borrow(importer);
  Object arguments = dotted ? tuple({dotted.get(), m.dict(), m.dict(), fromlist.get()}) : dotted;
  Object imported = arguments ? call_with(importer, arguments.get(), nullptr) : arguments;
  if (!imported) return m.fail(line);

  if (count) {  // from <module> import <names>
    for (size_t i = 0; i < count; ++i) {
      PyObject* name = PyTuple_GET_ITEM(fromlist.get(), static_cast<Py_ssize_t>(i));
      Object value = check(PyObject_GetAttr(imported.get(), name));
      if (!value && PyErr_ExceptionMatches(PyExc_AttributeError))
        PyErr_Format(PyExc_ImportError, "cannot import name %.230s", statement.names[i]);
      if (!value || !m.bind(name, value.get())) return m.fail(line);
    }
    return true;
  }
  const char* path = statement.module;
  const char* dot = std::strchr(path, '.');
  if (!statement.as) {  // import <module>: the top package
    Object top = name_of(path, dot ? static_cast<size_t>(dot - path) : std::strlen(path));
    return m.bind(top.get(), imported.get()) ? true : m.fail(line);
  }
  // import <module> as <as>: the leaf, reached attribute by attribute
  while (dot) {
    const char* part = dot + 1;
    dot = std::strchr(part, '.');
    Object name = name_of(part, dot ? static_cast<size_t>(dot - part) : std::strlen(part));
    imported = attr(imported.get(), name.get());
    if (!imported) return m.fail(line);
  }
  Object as = intern(statement.as);
  return m.bind(as.get(), imported.get()) ? true : m.fail(line);
}

}  // namespace pyl
