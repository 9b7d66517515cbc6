/*
 * Builds Python classes and module functions from the ClassDef and Method tables. define_class
 * puts one function per method and one property per Property into a namespace dict, then makes the
 * class on a base already in the registry. The new class is kept by name in the registry,
 * replacing any earlier one, and its stands_for predicate is recorded once. class_for later
 * searches those predicates to choose the class of a wrapper. Each define_class or
 * define_functions call stores the module's site in g_site, which property then reads.
 */
#include "classes.h"

#include <algorithm>
#include <map>
#include <string>

#include "layer.h"
#include "pyl/klass.h"
#include "pyl/native.h"
#include "pyl/ops.h"

namespace wxpy {

namespace {

// One reference to each class, kept for the life of the process (no
// destructor of ours runs after the interpreter has gone).
std::map<std::string, PyObject*>& registry() {
  static auto* classes = new std::map<std::string, PyObject*>;
  return *classes;
}

// The classes that say what they stand for, in the order they were defined.
std::vector<std::pair<IsA, std::string>>& standing() {
  static auto* classes = new std::vector<std::pair<IsA, std::string>>;
  return *classes;
}

pyl::Site g_site{};

class HandBinding final : public pyl::Binding {
 public:
  // Pairs a hand-written implementation with the Binding that holds its declared parameters.
  HandBinding(const char* name, std::vector<pyl::Param> params, HandImpl impl, int line)
      : Binding(name, params, params.size() - 1, line), impl_(impl) {}
  // Arguments are bound by the row's own signature, which is then passed on to impl with them.
  pyl::Object call(const pyl::Function& fn, PyObject* args, PyObject* kw) const override {
    pyl::Arguments a = signature_.bind(fn, args, kw);
    return impl_(fn, signature_, a);
  }

 private:
  HandImpl impl_;
};

// A typed row takes its defaults from its binding, a hand row from its function; an empty Object
// means no defaults.
pyl::Object defaults_of(const Method& method) {
  if (method.typed) return method.typed->defaults();
  return method.defaults ? method.defaults() : pyl::Object();
}

// Builds property(get) when there is no setter and property(get, set) when there is one.
pyl::Object property(const Property& p, const char* owner, int line = PYL_CALLER_LINE) {
  pyl::Object get = pyl::make_function(p.get.def, g_site, owner, defaults_of(p.get).get(), line);
  if (!p.set.def.impl) return pyl::call(reinterpret_cast<PyObject*>(&PyProperty_Type), {get.get()}, {}, line);
  pyl::Object set = pyl::make_function(p.set.def, g_site, owner, defaults_of(p.set).get(), line);
  return pyl::call(reinterpret_cast<PyObject*>(&PyProperty_Type), {get.get(), set.get()}, {}, line);
}

}  // namespace

const pyl::Site& site() { return g_site; }

// The Method owns the binding through shared_ptr, so the raw pointer in def stays valid as long as
// the Method exists.
Method hand(const char* name, HandImpl impl, std::vector<pyl::Param> params, int line) {
  auto binding = std::make_shared<const HandBinding>(name, std::move(params), impl, line);
  return Method{{name, guarded<pyl::call_typed>, binding.get()}, nullptr, binding};
}

void define_class(pyl::Module& m, const ClassDef& cls) {
  g_site = m.site();
  pyl::Object ns = pyl::dict({{pyl::intern("__module__"), pyl::bytes(m.site().module).get()}});
  for (const Method& method : cls.methods) {
    pyl::Object defaults = defaults_of(method);
    pyl::Object fn = pyl::make_function(method.def, g_site, cls.name, defaults.get());
    pyl::set_item(ns.get(), pyl::intern(method.def.name), fn.get());
  }
  for (const Property& p : cls.properties) pyl::set_item(ns.get(), pyl::intern(p.name), property(p, cls.name).get());
  if (cls.hashing == Hashing::Unhashable) pyl::set_item(ns.get(), pyl::intern("__hash__"), Py_None);

  // The base must already be defined: class_named raises SystemError otherwise.
  PyObject* base = cls.base ? class_named(cls.base) : pyl::native_base();
  pyl::Object bases = pyl::tuple({base});
  pyl::Object made = pyl::make_class(cls.name, bases.get(), ns.get());
  m.bind(pyl::intern(cls.name), made.get());
  // On module re-initialisation the earlier class's reference is released and the new one kept.
  PyObject*& kept = registry()[cls.name];
  Py_XDECREF(kept);
  kept = made.release();
  if (!cls.stands_for) return;
  // Once per class, however often the module is initialised.
  auto& list = standing();
  auto same = [&](const std::pair<IsA, std::string>& entry) { return entry.second == cls.name; };
  if (std::find_if(list.begin(), list.end(), same) == list.end()) list.emplace_back(cls.stands_for, cls.name);
}

// Scans in reverse definition order. For a wxFrame, where Window and then Frame were registered,
// Frame is returned even though both match.
PyObject* class_for(const wxEvtHandler* object, int line) {
  const auto& list = standing();
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    if (entry->first(object)) return class_named(entry->second.c_str(), line);
  PyErr_SetString(PyExc_SystemError, "no wx class stands for this toolkit object");
  pyl::rethrow(line);
}

PyObject* class_named(const char* name, int line) {
  auto found = registry().find(name);
  if (found == registry().end()) {
    PyErr_Format(PyExc_SystemError, "wx class %s is not defined yet", name);
    pyl::rethrow(line);
  }
  return found->second;
}

// Each function is bound at module level with its defaults; no class is involved.
void define_functions(pyl::Module& m, const std::vector<Method>& functions) {
  g_site = m.site();
  for (const Method& function : functions) {
    pyl::Object defaults = defaults_of(function);
    m.bind(pyl::intern(function.def.name), pyl::make_free_function(function.def, g_site, defaults.get()).get());
  }
}

// The instance stays referenced by the call's arguments or keywords while the
// method runs, so the borrowed pointer outlives the bound arguments.
PyObject* self_only(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  // Binds against a one-parameter "self" signature, so any extra argument or keyword is refused.
  return pyl::Signature(fn.def->name, {"self"}, pyl::OtherKeywords::Refused).bind(fn, args, kw)[0];
}

pyl::Arguments one_argument(const pyl::Function& fn, PyObject* args, PyObject* kw, const char* param) {
  return pyl::Signature(fn.def->name, {"self", param}, pyl::OtherKeywords::Refused).bind(fn, args, kw);
}

}  // namespace wxpy
