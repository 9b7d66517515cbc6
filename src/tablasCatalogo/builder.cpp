#include "builder.h"

#include "pyl/initialiser.h"
#include "pyl/klass.h"
#include "pyl/ops.h"

namespace catalogue {

using pyl::Object;
using pyl::intern;

namespace {

constexpr const char* kModuleName = "pyx.Quimbra.tablasCatalogo";

// The steps below fail as the layer's operations do; define_class adds the
// module's entry at the row's line.

Object six_zeros_list() {
  Object zero = pyl::real(0.0);
  PyObject* z = zero.get();
  return pyl::list({z, z, z, z, z, z});
}

// The value of a literal of the class body, evaluated when the row runs.
Object evaluate(const pyl::Module& m, const Value& v) {
  switch (v.type) {
    case Value::Number: return pyl::integer(v.n);
    case Value::Real: return pyl::real(0.0);
    case Value::False: return pyl::boolean(false);
    case Value::Bytes: return pyl::bytes(v.s);
    case Value::Text: return pyl::text(v.s);
    case Value::Translated: {
      Object translate = m.lookup(intern("_").get());
      if (!translate) return translate;
      Object literal = pyl::text(v.s);
      return pyl::call(translate.get(), {literal.get()});
    }
    case Value::SixZeros: return six_zeros_list();
    case Value::ClassNamed: return m.lookup(intern(v.s).get());
    case Value::Nothing: break;
  }
  return pyl::none();
}

// <name> = <kind>(<positional...>, <keyword>=<value>...)
Object declare(const pyl::Module& m, const Field& field) {
  Object kind = m.lookup(intern(field.kind).get());
  if (!kind) return kind;
  Object positional = pyl::borrow(pyl::empty_tuple());
  Object keywords;
  for (const Arg& arg : field.args) {
    if (arg.value.type == Value::Nothing) break;
    Object value = evaluate(m, arg.value);
    if (!value) return value;
    if (!arg.keyword) {
      positional = pyl::tuple({value.get()});
      if (!positional) return positional;
      continue;
    }
    if (!keywords && !(keywords = pyl::dict())) return keywords;
    if (!pyl::set_item(keywords.get(), intern(arg.keyword).get(), value.get())) return Object();
  }
  return pyl::call_with(kind.get(), positional.get(), keywords.get());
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

// u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="<class>")
Object table_name(const pyl::Module& m, const ClassDef& cls) {
  Object pattern = pyl::text("{nombreModulo}_{nombreClase}");
  if (!pattern) return pattern;
  Object prefix = m.lookup(intern("fabricante").get());
  if (!prefix) return prefix;
  Object class_name = pyl::bytes(cls.name);
  return pyl::call_method(pattern.get(), intern("format").get(), {},
                          {{intern("nombreModulo").get(), prefix.get()}, {intern("nombreClase").get(), class_name.get()}});
}

Object method_object(const pyl::Module& m, const ClassDef& cls, const Method& method) {
  switch (method.kind) {
    case Method::Property: return pyl::make_property(*method.def, m.site(), cls.name);
    case Method::InitialiserWithEmptyDictDefault: {
      // One dict, made with the class and shared by every call.
      Object shared = pyl::dict();
      Object defaults = pyl::tuple({shared.get()});
      if (!defaults) return defaults;
      return pyl::make_initialiser(*method.init, m.site(), cls.name, defaults.get());
    }
    case Method::Initialiser: return pyl::make_initialiser(*method.init, m.site(), cls.name);
    case Method::Def: return pyl::make_function(*method.def, m.site(), cls.name);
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
  if (!store(ns, "__module__", pyl::bytes(kModuleName))) return m.fail(line);
  if (cls.doc && !store(ns, "__doc__", pyl::bytes(cls.doc))) return m.fail(line);

  if (cls.role == Role::Model) {
    Object manager = m.lookup(intern("Manager").get());
    if (!manager || !store(ns, "objects", pyl::call(manager.get()))) return m.fail(line);
  }
  for (const Fields& rows : cls.fields) {
    for (size_t i = 0; i < rows.count; ++i) {
      const Field& field = rows.rows[i];
      if (!store(ns, field.name, declare(m, field))) return m.fail(field.line);
    }
  }
  if (cls.role == Role::Model) {
    if (!store(ns, "rutaBaseDatos", m.lookup(intern("rutaBD").get()))) return m.fail(line);
    if (!store(ns, "nombreTabla", table_name(m, cls))) return m.fail(line);
  }
  for (const Method& method : cls.methods) {
    if (method.kind == Method::None) break;
    if (!store(ns, method.def->name, method_object(m, cls, method))) return m.fail(line);
  }
  Object created = pyl::make_class(cls.name, bases.get(), ns);
  if (!created || !pyl::bind_class_calls(created.get()) || !m.bind(intern(cls.name).get(), created.get()))
    return m.fail(line);
  return true;
}

}  // namespace catalogue
