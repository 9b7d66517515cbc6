/*
 * Exposes wx.UIActionSimulator to Python. Each Python object owns a handle holding a toolkit input
 * simulator; __init__ makes the handle once an application exists, and every method reaches the
 * simulator through that handle before it converts its other arguments. Each method then drives
 * the simulator under an AssertionScope that prints assertions rather than raising them, because
 * injected input runs the event loop. It returns the simulator's own success flag as a bool.
 */
#include "simulator.h"

#include "toolkit.h"

#include <memory>

#include <wx/uiaction.h>

#include "binding.h"
#include "convert.h"
#include "pyl/native.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "runtime.h"
#include "values.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// Set on the Python object by init, so its simulator lives as long as that handle.
struct SimulatorHandle : pyl::Handle {
  wxUIActionSimulator simulator;
};

wxUIActionSimulator& simulator(PyObject* self) {
  return handle_for<SimulatorHandle>(self, "a wx.UIActionSimulator").simulator;
}

// Both checks run before the handle is made, so a second __init__, or one before the application
// exists, leaves self untouched.
Object init(const Function& fn, PyObject* args, PyObject* kw) {
  PyObject* self = self_only(fn, args, kw);
  require_uncreated(self);
  require_app();
  pyl::set_handle(self, std::make_unique<SimulatorHandle>());
  return pyl::none();
}

// Input runs the event loop: assertions there are not the call's own.

// MouseMove(x, y) or MouseMove(point)
Object mouse_move(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("MouseMove", {"self", "x", "y"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  wxUIActionSimulator& s = simulator(a[0]);
  // With y left at its default None, the first argument is read as a point: MouseMove((10, 20))
  // converts a point, while MouseMove(10, 20) builds wxPoint(10, 20).
  wxPoint p = a[2] == Py_None ? to_point(a[1], "point") : wxPoint(to_int(a[1], "x"), to_int(a[2], "y"));
  // Opened only after the arguments are converted, so only the simulator's run of the event loop
  // has its assertions printed.
  AssertionScope printed(false);
  return pyl::boolean(s.MouseMove(p));
}

// One body serves MouseDown, MouseUp, MouseClick and MouseDblClick: the member to call is the
// template argument chosen in the class table.
template <bool (wxUIActionSimulator::*Press)(int)>
Object mouse_button(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "button");
  wxUIActionSimulator& s = simulator(a[0]);
  int button = to_int(a[1], "button");
  AssertionScope printed(false);
  return pyl::boolean((s.*Press)(button));
}

Object key_char(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Char", {"self", "keycode", "modifiers"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  wxUIActionSimulator& s = simulator(a[0]);
  int keycode = to_int(a[1], "keycode"), modifiers = to_int(a[2], "modifiers");
  AssertionScope printed(false);
  return pyl::boolean(s.Char(keycode, modifiers));
}

Object text(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Text", {"self", "text"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  wxUIActionSimulator& s = simulator(a[0]);
  const wxString typed = to_string(a[1], "text");
  // Kept in a named local so that the pointer handed to Text stays valid for the whole call.
  const wxScopedCharBuffer chars = typed.utf8_str();
  AssertionScope printed(false);
  return pyl::boolean(s.Text(chars.data()));
}

// Defaults tuple for the four mouse-button methods, so that a call without a button presses the
// left one.
Object left_button() { return pyl::tuple({pyl::integer(wxMOUSE_BTN_LEFT).get()}); }

}  // namespace

const ClassDef kUIActionSimulatorClass{
    "UIActionSimulator",
    "Object",
    {
        // Simulated input runs the event loop: its assertions are printed, not
        // raised, so the simulator's methods are written by hand.
        {{"__init__", guarded<init>}, nullptr},
        {{"MouseMove", guarded<mouse_move>}, [] { return pyl::tuple({Py_None}); }},
        {{"MouseDown", guarded<mouse_button<&wxUIActionSimulator::MouseDown>>}, left_button},
        {{"MouseUp", guarded<mouse_button<&wxUIActionSimulator::MouseUp>>}, left_button},
        {{"MouseClick", guarded<mouse_button<&wxUIActionSimulator::MouseClick>>}, left_button},
        {{"MouseDblClick", guarded<mouse_button<&wxUIActionSimulator::MouseDblClick>>}, left_button},
        {{"Char", guarded<key_char>}, [] { return pyl::tuple({pyl::integer(wxMOD_NONE).get()}); }},
        {{"Text", guarded<text>}, nullptr},
    },
    {},
    false};

}  // namespace wxpy
