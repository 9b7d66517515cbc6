// Typed methods, as pybind11's and nanobind's def() make them: a method is
// declared once by its Python name, its parameters (with the defaults of the
// last ones) and the C++ member function or small function it forwards to.
// The wrapper is generated from the callable's types: each argument goes
// through the Caster of its C++ type, and so does the result, so that every
// conversion is written once per type, never once per method.
//
// A module specialises, for each type it converts:
//   Caster<T>  using Held = ...;                      what an argument keeps until the call
//              static Held load(PyObject* o, const char* param, int line);
//              static T use(Held& held);             at the call, after every argument
//              static Object cast(const T& value, int line);   the result
//   Self<C>    static C& get(PyObject* self, const Function& fn, int line);
// A call binds its arguments, takes self (so that a dead object fails before
// anything else), loads every argument in order, takes self again (loading
// runs Python code, __nonzero__ or an iterator, which may have destroyed it)
// and only then calls.
#pragma once
#include "pyl/python.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "layer.h"

namespace wxpy::pyl {

template <class T, class Enable = void>
struct Caster;
template <class C, class Enable = void>
struct Self;

// Casters whose load gives the value itself.
template <class T>
struct HeldByValue {
  using Held = T;
  static T& use(T& held) { return held; }
};

// The callable's own types.
template <class R, class... A>
struct CallTypes {
  using Result = R;
  using Arguments = std::tuple<A...>;
};
template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> : CallTypes<R, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : CallTypes<R, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : CallTypes<R, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : CallTypes<R, A...> {};
// A function or lambda takes self first.
template <class R, class S, class... A>
struct Callable<R (*)(S&, A...)> : CallTypes<R, A...> {};
template <class L, class R, class S, class... A>
struct Callable<R (L::*)(S&, A...) const> : CallTypes<R, A...> {};
template <class F, class = void>
struct CallableOf : Callable<F> {};
template <class F>
struct CallableOf<F, std::void_t<decltype(&F::operator())>> : Callable<decltype(&F::operator())> {};

// overload<const wxSize&>(&wxWindow::SetSize): the overload taking those
// arguments, where the name alone is ambiguous.
template <class... A>
struct Overload {
  template <class R, class C>
  constexpr auto operator()(R (C::*f)(A...)) const noexcept { return f; }
  template <class R, class C>
  constexpr auto operator()(R (C::*f)(A...) const) const noexcept { return f; }
};
template <class... A>
constexpr Overload<A...> overload{};

// A parameter: its name, and for the last ones the default, made when the
// function is made: arg("show") = true.
struct Param {
  Param(const char* name) : name(name) {}  // implicit: a bare name is a parameter
  const char* name;
  std::function<Object()> make_default;

  template <class T>
  Param operator=(T value) const {
    Param p(name);
    p.make_default = [value] { return Caster<T>::cast(value, 0); };
    return p;
  }
};
inline Param arg(const char* name) { return Param(name); }

// What a typed function calls through: FunctionDef::data.
class Binding {
 public:
  // arity: the number of arguments the callable takes after self.
  Binding(const char* name, std::vector<Param> params, size_t arity, int line);
  virtual ~Binding() = default;
  virtual Object call(const Function& fn, PyObject* args, PyObject* kw) const = 0;
  // The tuple of the last parameters' defaults; a null Object for none.
  // Raises SystemError, when the function is made, for a row whose
  // parameters do not fit its callable.
  Object defaults() const;

 protected:
  Signature signature_;
  std::vector<Param> params_;  // self first
  size_t arity_;
  int line_;  // the row's, for traceback entries
};

// The implementation of every typed function.
Object call_typed(const Function& fn, PyObject* args, PyObject* kw);

template <class C, class F>
class Typed final : public Binding {
  using Types = CallableOf<F>;
  using R = typename Types::Result;

 public:
  Typed(const char* name, std::vector<Param> params, F f, int line)
      : Binding(name, std::move(params), std::tuple_size_v<typename Types::Arguments>, line), f_(std::move(f)) {}

  Object call(const Function& fn, PyObject* args, PyObject* kw) const override {
    Arguments a = signature_.bind(fn, args, kw);
    Self<C>::get(a[0], fn, line_);
    using Args = typename Types::Arguments;
    return run(fn, a, static_cast<Args*>(nullptr), std::make_index_sequence<std::tuple_size_v<Args>>{});
  }

 private:
  template <class... A, size_t... I>
  Object run(const Function& fn, const Arguments& a, std::tuple<A...>*, std::index_sequence<I...>) const {
    // Braces: loaded in the order of the parameters.
    std::tuple<typename Caster<std::decay_t<A>>::Held...> held{
        Caster<std::decay_t<A>>::load(a[I + 1], params_[I + 1].name, line_)...};
    C& self = Self<C>::get(a[0], fn, line_);
    if constexpr (std::is_void_v<R>) {
      std::invoke(f_, self, Caster<std::decay_t<A>>::use(std::get<I>(held))...);
      return none();
    } else {
      return Caster<std::decay_t<R>>::cast(std::invoke(f_, self, Caster<std::decay_t<A>>::use(std::get<I>(held))...),
                                           line_);
    }
  }

  F f_;
};

// The binding of a method of C called `name`: params names the parameters
// after self, f is a member function of C (or of a base) or a function or
// captureless lambda taking C& first.
template <class C, class F>
std::shared_ptr<const Binding> typed(const char* name, F f, std::vector<Param> params, int line) {
  params.insert(params.begin(), Param("self"));
  return std::make_shared<Typed<C, F>>(name, std::move(params), std::move(f), line);
}

// Values that mean the same in every module.
template <>
struct Caster<std::nullptr_t> {
  static Object cast(std::nullptr_t, int) { return none(); }
};
template <>
struct Caster<Object> {
  static Object cast(const Object& value, int) { return value; }
};
// The argument as it came, for a function that looks at it itself.
template <>
struct Caster<PyObject*> : HeldByValue<PyObject*> {
  static PyObject* load(PyObject* o, const char*, int) { return o; }
};

}  // namespace wxpy::pyl
