#include "builder.h"

#include "pyl/initialiser.h"
#include "pyl/klass.h"
#include "pyl/method_def.h"
#include "pyl/ops.h"

namespace catalogue {

using pyl::Object;
using pyl::intern;

namespace {

// The steps below fail as the layer's operations do; define_class adds the
// module's entry at the row's line. `ns` is the namespace of the class body
// being run: the names the body reads are looked up there first, then in the
// module namespace and among the built-ins, as a class body reads them.

Object six_zeros_list() {
  Object zero = pyl::real(0.0);
  PyObject* z = zero.get();
  return pyl::list({z, z, z, z, z, z});
}

// The value of a literal of the class body, evaluated when the row runs.
Object evaluate(const pyl::Module& m, PyObject* ns, const Value& v) {
  switch (v.type) {
    case Value::Number: return pyl::integer(v.n);
    case Value::Real: return pyl::real(0.0);
    case Value::False: return m.lookup_in(ns, PYL_NAME("False"));  // a name in 2.7, not a constant
    case Value::Bytes: return pyl::bytes(v.s);
    case Value::Text: return pyl::text(v.s);
    case Value::Translated: {
      Object translate = m.lookup_in(ns, intern("_").get());
      if (!translate) return translate;
      Object literal = pyl::text(v.s);
      return pyl::call(translate.get(), {literal.get()});
    }
    case Value::SixZeros: return six_zeros_list();
    case Value::ClassNamed: return m.lookup_in(ns, intern(v.s).get());
    case Value::Nothing: break;
  }
  return pyl::none();
}

// <name> = <kind>(<positional...>, <keyword>=<value>...): the arguments
// evaluated in the order written, then the call made with them.
Object declare(const pyl::Module& m, PyObject* ns, const Field& field) {
  Object kind = m.lookup_in(ns, intern(field.kind).get());
  if (!kind) return kind;
  constexpr size_t kMost = sizeof field.args / sizeof field.args[0];
  Object values[kMost], keywords[kMost];
  PyObject* positional[kMost];
  PyObject* pairs[2 * kMost];
  Py_ssize_t na = 0, nk = 0;
  for (size_t i = 0; i < kMost && field.args[i].value.type != Value::Nothing; ++i) {
    const Arg& arg = field.args[i];
    if (!(values[i] = evaluate(m, ns, arg.value))) return Object();
    if (!arg.keyword) {
      positional[na++] = values[i].get();
      continue;
    }
    if (!(keywords[i] = intern(arg.keyword))) return Object();
    pairs[2 * nk] = keywords[i].get();
    pairs[2 * nk + 1] = values[i].get();
    ++nk;
  }
  return pyl::call_array(kind.get(), positional, na, pairs, nk);
}

Object bases_of(const pyl::Module& m, const ClassDef& cls) {
  PyObject* found[2] = {nullptr, nullptr};
  Object held[2];
  size_t count = 0;
  for (const char* base : cls.bases) {
    if (!base) break;
    held[count] = m.lookup(intern(base).get());
    if (!held[count]) return Object();
    found[count] = held[count].get();
    ++count;
  }
  return count == 1 ? pyl::tuple({found[0]}) : pyl::tuple({found[0], found[1]});
}

// u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="<class>"):
// the method read, then the name fabricante.
Object table_name(const pyl::Module& m, PyObject* ns, const ClassDef& cls) {
  Object pattern = pyl::text("{nombreModulo}_{nombreClase}");
  if (!pattern) return pattern;
  Object format = pyl::attr(pattern.get(), intern("format").get());
  if (!format) return format;
  Object prefix = m.lookup_in(ns, intern("fabricante").get());
  if (!prefix) return prefix;
  Object class_name = pyl::bytes(cls.name);
  return pyl::call(format.get(), {},
                   {{intern("nombreModulo").get(), prefix.get()}, {intern("nombreClase").get(), class_name.get()}});
}

Object method_object(const pyl::Module& m, PyObject* ns, const ClassDef& cls, const Method& method) {
  switch (method.kind) {
    case Method::Property: {
      // @property: the decorator's name is read before the def is made.
      Object property = m.lookup_in(ns, PYL_NAME("property"));
      return pyl::make_method_property(property.get(), *method.method, m.site(), cls.name);
    }
    case Method::InitialiserWithEmptyDictDefault: {
      // One dict, made with the class and shared by every call.
      Object shared = pyl::dict();
      Object defaults = pyl::tuple({shared.get()});
      if (!defaults) return defaults;
      return pyl::make_initialiser(*method.init, m.site(), cls.name, defaults.get());
    }
    case Method::Initialiser: return pyl::make_initialiser(*method.init, m.site(), cls.name);
    case Method::Def: return pyl::make_method(*method.method, m.site(), cls.name);
    case Method::None: break;
  }
  return Object();
}

// ns[name] = value, value the result of a step that may have failed.
bool store(PyObject* ns, const char* name, const Object& value) {
  return value && pyl::set_item(ns, intern(name).get(), value.get());
}

}  // namespace

bool define_class(pyl::Module& m, const ClassDef& cls) {
  const int line = cls.line;
  Object bases = bases_of(m, cls);
  if (!bases) return m.fail(line);
  Object body = pyl::dict();
  if (!body) return m.fail(line);
  PyObject* ns = body.get();
  // __module__ = __name__, as every class body begins; then the docstring,
  // which the compiler leaves out under -OO.
  if (!store(ns, "__module__", m.lookup_in(ns, PYL_NAME("__name__")))) return m.fail(line);
  if (cls.doc && Py_OptimizeFlag < 2 && !store(ns, "__doc__", pyl::bytes(cls.doc))) return m.fail(line);

  if (cls.role == Role::Model) {
    Object manager = m.lookup_in(ns, intern("Manager").get());
    if (!manager || !store(ns, "objects", pyl::call(manager.get()))) return m.fail(line);
  }
  for (const Fields& rows : cls.fields) {
    for (size_t i = 0; i < rows.count; ++i) {
      const Field& field = rows.rows[i];
      if (!store(ns, field.name, declare(m, ns, field))) return m.fail(field.line);
    }
  }
  if (cls.role == Role::Model) {
    if (!store(ns, "rutaBaseDatos", m.lookup_in(ns, intern("rutaBD").get()))) return m.fail(line);
    if (!store(ns, "nombreTabla", table_name(m, ns, cls))) return m.fail(line);
  }
  for (const Method& method : cls.methods) {
    if (method.kind == Method::None) break;
    if (!store(ns, method.def->name, method_object(m, ns, cls, method))) return m.fail(line);
  }
  Object created = pyl::make_class(cls.name, bases.get(), ns);
  if (!created || !pyl::bind_class_calls(created.get()) || !m.bind(intern(cls.name).get(), created.get()))
    return m.fail(line);
  return true;
}

}  // namespace catalogue
