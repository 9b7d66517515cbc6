/*
 * Turns Python values into wxColour and back, and defines the Python Colour class. A colour comes
 * either from a Colour instance's held Value<wxColour> or from a 3- or 4-item tuple or list read
 * by channels; to_colour, __eq__ and __ne__ all share that path. __init__ builds a fresh Value and
 * replaces the instance's handle each time it runs.
 */
#include "colours.h"

#include "toolkit.h"

#include "convert.h"
#include "pyl/ops.h"
#include "pyl/signature.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// One channel: an integer from 0 to 255.
unsigned char channel(PyObject* o, const char* what, int line = PYL_CALLER_LINE) {
  int value = to_int(o, what, line);
  // to_int has already raised TypeError or OverflowError for non-integers; this adds the byte
  // range, e.g. 256 gives "red must be from 0 to 255, not 256".
  if (value < 0 || value > 255) {
    PyErr_Format(PyExc_ValueError, "%s must be from 0 to 255, not %d", what, value);
    pyl::rethrow(line);
  }
  return static_cast<unsigned char>(value);
}

// A tuple or list of three or four channels.
bool channels(PyObject* o, wxColour& out, int line) {
  if (!PyTuple_Check(o) && !PyList_Check(o)) return false;
  Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
  if (n != 3 && n != 4) return false;
  for (Py_ssize_t i = 0; i < n; ++i) {
    PyObject* item = PySequence_Fast_GET_ITEM(o, i);
    // Every item's type is checked before any is converted, so ("a", 0, 0) returns false rather
    // than raising partway; an integer out of range such as 300 still raises ValueError from
    // channel.
    if (!PyInt_Check(item) && !PyLong_Check(item)) return false;
  }
  const char* names[] = {"red", "green", "blue", "alpha"};
  // With only three channels alpha stays opaque: (255, 0, 0) is opaque red.
  unsigned char c[4] = {0, 0, 0, wxALPHA_OPAQUE};
  for (Py_ssize_t i = 0; i < n; ++i) c[i] = channel(PySequence_Fast_GET_ITEM(o, i), names[i], line);
  out = wxColour(c[0], c[1], c[2], c[3]);
  return true;
}

// Sets the colour anew: a colour's __init__ may run again, as a pair's.
Object colour_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "red", "green", "blue", "alpha"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // self must be a native instance whose handle is empty or already a colour value.
  if (!pyl::is_native(a[0]) || (pyl::handle_of(a[0]) && !pyl::handle_as<Value<wxColour>>(a[0])))
    not_value(a[0], "self", "Colour", PYL_CALLER_LINE);
  // All four channels are checked before the handle is touched, so a bad alpha leaves the old
  // colour in place.
  wxColour colour(channel(a[1], "red"), channel(a[2], "green"), channel(a[3], "blue"), channel(a[4], "alpha"));
  pyl::set_handle(a[0], std::make_unique<Value<wxColour>>(colour));
  return pyl::none();
}

Object colour_defaults() {
  // Colour() with no arguments is therefore opaque black.
  return pyl::tuple({pyl::integer(0).get(), pyl::integer(0).get(), pyl::integer(0).get(),
                     pyl::integer(wxALPHA_OPAQUE).get()});
}

// (red, green, blue), with alpha when asked.
Object channels_of(wxColour& c, bool alpha) {
  Object r = pyl::integer(c.Red()), g = pyl::integer(c.Green()), b = pyl::integer(c.Blue());
  if (!alpha) return pyl::tuple({r.get(), g.get(), b.get()});
  return pyl::tuple({r.get(), g.get(), b.get(), pyl::integer(c.Alpha()).get()});
}

// Equal to a colour or a tuple of the same channels; anything else is left
// to the other operand.
Object colour_equal(wxColour& mine, PyObject* o, bool equal) {
  wxColour other;
  if (auto* v = pyl::handle_as<Value<wxColour>>(o)) {
    other = v->value;
  } else if (!channels(o, other, PYL_CALLER_LINE)) {
    // NotImplemented lets Python try the other operand's method instead.
    return pyl::borrow(Py_NotImplemented);
  }
  return pyl::boolean((mine == other) == equal);
}

Object repr(wxColour& c) {
  // A default-constructed wxColour, as NullColour is, is not Ok and has no channels to print.
  if (!c.IsOk()) return pyl::bytes("wx.NullColour");
  return pyl::check(PyString_FromFormat("wx.Colour(%d, %d, %d, %d)", c.Red(), c.Green(), c.Blue(), c.Alpha()));
}

}  // namespace

wxColour to_colour(PyObject* o, const char* what, int line) {
  if (auto* v = pyl::handle_as<Value<wxColour>>(o)) return v->value;
  wxColour colour;
  if (channels(o, colour, line)) return colour;
  wrong_type(o, what, "a wx.Colour or a (red, green, blue) tuple of integers", line);
}

const ClassDef kColourClass{
    "Colour",
    nullptr,
    {
        // Sets the colour anew.
        {{"__init__", colour_init}, colour_defaults},
        def<wxColour>("Red", &wxColour::Red),
        def<wxColour>("Green", &wxColour::Green),
        def<wxColour>("Blue", &wxColour::Blue),
        def<wxColour>("Alpha", &wxColour::Alpha),
        def<wxColour>("IsOk", &wxColour::IsOk),
        def<wxColour>("Ok", &wxColour::IsOk),
        def<wxColour>("Get", channels_of, {arg("includeAlpha") = false}),
        def<wxColour>("__eq__", [](wxColour& c, PyObject* other) { return colour_equal(c, other, true); }, {"other"}),
        def<wxColour>("__ne__", [](wxColour& c, PyObject* other) { return colour_equal(c, other, false); }, {"other"}),
        def<wxColour>("__repr__", repr),
    },
    {},
    Hashing::Unhashable};

void define_colour_constants(pyl::Module& m) {
  const std::pair<const char*, wxColour> named[] = {
      {"NullColour", wxColour()},           {"BLACK", wxColour(0, 0, 0)},   {"WHITE", wxColour(255, 255, 255)},
      {"RED", wxColour(255, 0, 0)},         {"GREEN", wxColour(0, 255, 0)}, {"BLUE", wxColour(0, 0, 255)},
      {"LIGHT_GREY", wxColour(192, 192, 192)},
  };
  for (const auto& [name, colour] : named) m.bind(pyl::intern(name), make_value("Colour", colour).get());
}

}  // namespace wxpy
