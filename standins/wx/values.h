// Value classes: Size, Point, Font, Bitmap, ToolTip. Each instance owns a
// copy of its toolkit value.
#pragma once
#include "pyl/python.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classes.h"
#include "pyl/native.h"
#include "typed.h"

namespace wxpy {

template <class T>
struct Value : pyl::Handle {
  explicit Value(T v) : value(std::move(v)) {}
  T value;
};

[[noreturn]] void not_value(PyObject* o, const char* what, const char* cls, int line);

// The value an instance of class `cls` carries; TypeError naming cls otherwise.
template <class T>
T& value_of(PyObject* o, const char* what, const char* cls, int line = PYL_CALLER_LINE) {
  if (auto* v = pyl::handle_as<Value<T>>(o)) return v->value;
  not_value(o, what, cls, line);
}

// A new instance of the class named cls holding v.
template <class T>
pyl::Object make_value(const char* cls, T v, int line = PYL_CALLER_LINE) {
  pyl::Object instance = pyl::new_native(class_named(cls, line), line);
  pyl::set_handle(instance.get(), std::make_unique<Value<T>>(std::move(v)));
  return instance;
}

// A wx.Size or (width, height); a wx.Point or (x, y).
wxSize to_size(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
wxPoint to_point(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
const wxBitmap& to_bitmap(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
const wxFont& to_font(PyObject* o, const char* what, int line = PYL_CALLER_LINE);
// A wx.ToolTip or a string: the tip's text.
wxString to_tip(PyObject* o, const char* what, int line = PYL_CALLER_LINE);

pyl::Object make_size(const wxSize& size, int line = PYL_CALLER_LINE);
pyl::Object make_point(const wxPoint& point, int line = PYL_CALLER_LINE);

extern const ClassDef kSizeClass, kPointClass, kFontClass, kBitmapClass, kToolTipClass;

// DefaultSize, DefaultPosition, NullBitmap, EmptyString.
void define_value_constants(pyl::Module& m);

// The text of a tip, given as a wx.ToolTip or a string.
struct Tip {
  wxString text;
};

}  // namespace wxpy

namespace wxpy::pyl {

// Self of a typed row of a value class: the value its instance carries.
template <class T>
struct ValueSelf {
  static T& get(PyObject* self, const Function& fn, int line) {
    return wxpy::value_of<T>(self, "self", PyString_AS_STRING(fn.owner), line);
  }
};
template <>
struct Self<wxSize> : ValueSelf<wxSize> {};
template <>
struct Self<wxPoint> : ValueSelf<wxPoint> {};
template <>
struct Self<wxFont> : ValueSelf<wxFont> {};
template <>
struct Self<wxBitmap> : ValueSelf<wxBitmap> {};
// A wx.ToolTip carries its text.
template <>
struct Self<wxString> : ValueSelf<wxString> {};

template <>
struct Caster<wxSize> : HeldByValue<wxSize> {
  static wxSize load(PyObject* o, const char* what, int line) { return wxpy::to_size(o, what, line); }
  static Object cast(const wxSize& value, int line) { return wxpy::make_size(value, line); }
};

template <>
struct Caster<wxPoint> : HeldByValue<wxPoint> {
  static wxPoint load(PyObject* o, const char* what, int line) { return wxpy::to_point(o, what, line); }
  static Object cast(const wxPoint& value, int line) { return wxpy::make_point(value, line); }
};

template <>
struct Caster<wxFont> : HeldByValue<wxFont> {
  static wxFont load(PyObject* o, const char* what, int line) { return wxpy::to_font(o, what, line); }
  static Object cast(const wxFont& value, int line) { return wxpy::make_value("Font", value, line); }
};

template <>
struct Caster<wxBitmap> : HeldByValue<wxBitmap> {
  static wxBitmap load(PyObject* o, const char* what, int line) { return wxpy::to_bitmap(o, what, line); }
  static Object cast(const wxBitmap& value, int line) { return wxpy::make_value("Bitmap", value, line); }
};

// The buttons' pictures: a wx.Bitmap.
template <>
struct Caster<wxBitmapBundle> : HeldByValue<wxBitmapBundle> {
  static wxBitmapBundle load(PyObject* o, const char* what, int line) { return wxpy::to_bitmap(o, what, line); }
};

template <>
struct Caster<wxpy::Tip> : HeldByValue<wxpy::Tip> {
  static wxpy::Tip load(PyObject* o, const char* what, int line) { return {wxpy::to_tip(o, what, line)}; }
};

}  // namespace wxpy::pyl
