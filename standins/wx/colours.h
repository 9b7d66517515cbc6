// wx.Colour: red, green, blue and alpha, each from 0 to 255. A colour
// argument is a wx.Colour or a tuple of three or four such integers.
#pragma once
#include "pyl/python.h"

#include <wx/colour.h>

#include "classes.h"
#include "typed.h"
#include "values.h"

namespace wxpy {

wxColour to_colour(PyObject* o, const char* what, int line = PYL_CALLER_LINE);

extern const ClassDef kColourClass;

// NullColour and the classic named colours.
void define_colour_constants(pyl::Module& m);

}  // namespace wxpy

namespace wxpy::pyl {

template <>
struct Self<wxColour> : ValueSelf<wxColour> {};

template <>
struct Caster<wxColour> : HeldByValue<wxColour> {
  static wxColour load(PyObject* o, const char* what, int line) { return wxpy::to_colour(o, what, line); }
  static Object cast(const wxColour& value, int line) { return wxpy::make_value("Colour", value, line); }
};

}  // namespace wxpy::pyl
