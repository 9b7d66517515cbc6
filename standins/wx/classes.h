// The module's classes as tables: one row a method or property, run by one
// builder as a class statement would run. A row is typed (def<C>(): the
// toolkit call it forwards to, pyl/typed.h) or, where the classic API does
// something of its own, a function written by hand.
#pragma once
#include "pyl/python.h"

#include <memory>
#include <vector>

#include "pyl/function.h"
#include "layer.h"
#include "pyl/object.h"
#include "pyl/signature.h"
#include "typed.h"
#include "runtime.h"

class wxEvtHandler;

namespace wxpy {

// A method written by hand (def, defaults), or a typed row made by def<C>().
struct Method {
  pyl::FunctionDef def;
  pyl::Object (*defaults)();  // the last parameters' defaults; nullptr: none
  std::shared_ptr<const pyl::Binding> typed = nullptr;  // a row's binding: def.data
};

// A row of a class table: the method `name` of instances of C, forwarding
// to f (a member function of C or a small function taking C& first) with
// the parameters after self, e.g. def<wxWindow>("Show", &wxWindow::Show,
// {arg("show") = true}). Its toolkit assertions become PyAssertionError.
template <class C, class F>
Method def(const char* name, F f, std::vector<pyl::Param> params = {}, int line = PYL_CALLER_LINE) {
  std::shared_ptr<const pyl::Binding> binding = pyl::typed<C>(name, std::move(f), std::move(params), line);
  return Method{{name, guarded<pyl::call_typed>, binding.get()}, nullptr, binding};
}
using pyl::arg;
using pyl::overload;

// A row written by hand, declared as a typed row is: its parameters (self
// first for a method; the defaults of the last ones) stand in the row, once,
// and impl receives them bound, with the signature that bound them.
using HandImpl = pyl::Object (*)(const pyl::Function& fn, const pyl::Signature& sig, const pyl::Arguments& a);
Method hand(const char* name, HandImpl impl, std::vector<pyl::Param> params, int line = PYL_CALLER_LINE);

// A default made by a function when the row's function is made, for values
// no caster makes (a str, a shared wx.DefaultPosition): arg("name") = made(f).
struct Made {
  pyl::Object (*make)();
};
inline Made made(pyl::Object (*make)()) { return Made{make}; }
// A default of None (a bare nullptr would read as a parameter's name).
inline Made none_default() {
  return made([] { return pyl::none(); });
}

struct Property {
  const char* name;
  Method get;
  Method set;  // set.def.impl nullptr: read-only
};

// Whether a toolkit object is of the toolkit class a table stands for.
using IsA = bool (*)(const wxEvtHandler* object);
template <class W>
bool is_a(const wxEvtHandler* object) {
  return dynamic_cast<const W*>(object) != nullptr;
}

// How instances hash: by identity, as object does, or not at all
// (__hash__ = None: values compared by content).
enum class Hashing { ByIdentity, Unhashable };

struct ClassDef {
  const char* name;
  const char* base;  // a class defined before; nullptr: the native base
  std::vector<Method> methods;
  std::vector<Property> properties;
  Hashing hashing;
  // For the classes of toolkit objects that reach Python unasked (a parent,
  // a window found among the top-level ones): is_a<wxFrame>.
  IsA stands_for = nullptr;
};

// Creates the class in module m, binds it there and keeps it for
// class_named().
void define_class(pyl::Module& m, const ClassDef& cls);
// A class made by define_class. Borrowed.
PyObject* class_named(const char* name, int line = PYL_CALLER_LINE);
// The class of the Python object made for a toolkit object: of the classes
// whose table says what they stand for, the last defined that the object is
// (a class is defined after its base, so the most derived). Borrowed.
PyObject* class_for(const wxEvtHandler* object, int line = PYL_CALLER_LINE);

// Module-level functions, bound in m.
void define_functions(pyl::Module& m, const std::vector<Method>& functions);

// The site methods are made at ("wx._core").
const pyl::Site& site();

}  // namespace wxpy

namespace wxpy::pyl {

template <>
struct Caster<wxpy::Made> {
  static Object cast(const wxpy::Made& m, int) { return m.make(); }
};

}  // namespace wxpy::pyl

namespace wxpy {

// The instance of a method that takes no other argument (borrowed from the
// call's arguments).
PyObject* self_only(const pyl::Function& fn, PyObject* args, PyObject* kw);
// The arguments of a method of one parameter besides self.
pyl::Arguments one_argument(const pyl::Function& fn, PyObject* args, PyObject* kw, const char* param);

}  // namespace wxpy
