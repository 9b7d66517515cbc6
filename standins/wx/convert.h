// Python values to toolkit values and back. Each conversion names the value
// it converts (`what`, e.g. "width") in its TypeError. The casters of the
// typed rows (pyl/typed.h) for numbers, truth values and strings are here;
// those of the module's own classes stand beside them (values.h, binding.h,
// events.h, sizers.h).
#pragma once
#include "pyl/python.h"

#include <type_traits>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "pyl/error.h"
#include "pyl/object.h"
#include "pyl/ops.h"
#include "typed.h"

namespace wxpy {

// An int or long (bool included) that fits a C int or long.
long to_long(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
int to_int(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
// str (UTF-8) or unicode.
wxString to_string(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
pyl::Object from_string(const wxString& s, int line = PYL_CALLER_LINE);  // unicode

// A (first, second) pair of integers from a 2-item tuple or list.
bool int_pair(PyObject* o, int& first, int& second, int line = PYL_CALLER_LINE);

// TypeError "<what> must be <expected>, not <type of o>".
[[noreturn]] void wrong_type(PyObject* o, const char* what, const char* expected, int line = PYL_CALLER_LINE);

// A sequence of strings; each item is named `item` in its TypeError.
wxArrayString to_strings(PyObject* o, const char* item, int line = PYL_CALLER_LINE);
pyl::Object from_strings(const wxArrayString& strings, int line = PYL_CALLER_LINE);  // a list of unicode

}  // namespace wxpy

namespace wxpy::pyl {

// Any object, by its truth value, as an `if` takes it.
template <>
struct Caster<bool> : HeldByValue<bool> {
  static bool load(PyObject* o, const char*, int line) { return truth(o, line); }
  static Object cast(bool value, int) { return boolean(value); }
};

// Integers and the toolkit's enumerations: an int or long that fits.
template <class T>
struct Caster<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> : HeldByValue<T> {
  static T load(PyObject* o, const char* what, int line) {
    if constexpr (std::is_same_v<T, long> || std::is_same_v<T, unsigned long>)
      return static_cast<T>(wxpy::to_long(o, what, line));
    else
      return static_cast<T>(wxpy::to_int(o, what, line));
  }
  static Object cast(T value, int line) { return integer(static_cast<long>(value), line); }
};

template <>
struct Caster<wxString> : HeldByValue<wxString> {
  static wxString load(PyObject* o, const char* what, int line) { return wxpy::to_string(o, what, line); }
  static Object cast(const wxString& value, int line) { return wxpy::from_string(value, line); }
};

// The items are named by the parameter's singular ("items": "item").
template <>
struct Caster<wxArrayString> : HeldByValue<wxArrayString> {
  static wxArrayString load(PyObject* o, const char* what, int line);
  static Object cast(const wxArrayString& value, int line) { return wxpy::from_strings(value, line); }
};

}  // namespace wxpy::pyl
