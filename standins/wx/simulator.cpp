/*
 * Binds wx.UIActionSimulator. __init__ runs under a collecting assertion scope and gives an
 * uncreated instance a SimulatorHandle holding a wxUIActionSimulator once an App runs. Each input
 * method is a typed row whose Self specialisation fetches that simulator from the handle. The
 * small functions convert their arguments first and only then open a printing scope, so conversion
 * errors still raise while assertions during input are printed.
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

struct SimulatorHandle : pyl::Handle {
  wxUIActionSimulator simulator;
};

Object init(const Function& fn, PyObject* args, PyObject* kw) {
  PyObject* self = self_only(fn, args, kw);
  require_uncreated(self);
  require_app();
  pyl::set_handle(self, std::make_unique<SimulatorHandle>());
  return pyl::none();
}

// Input runs the event loop: assertions there are not the call's own, so
// each call prints them instead of raising.

// MouseMove(x, y) or MouseMove(point)
bool mouse_move(wxUIActionSimulator& s, PyObject* x, PyObject* y) {
  // With y left as None, x is read as a point: MouseMove((5, 7)) goes through to_point, while
  // MouseMove(5, 7) goes through to_int for each coordinate.
  wxPoint p = y == Py_None ? to_point(x, "point") : wxPoint(to_int(x, "x"), to_int(y, "y"));
  AssertionScope printed(false);
  return s.MouseMove(p);
}

template <bool (wxUIActionSimulator::*Press)(int)>
bool mouse_button(wxUIActionSimulator& s, int button) {
  AssertionScope printed(false);
  return (s.*Press)(button);
}

bool key_char(wxUIActionSimulator& s, int keycode, int modifiers) {
  AssertionScope printed(false);
  return s.Char(keycode, modifiers);
}

bool text(wxUIActionSimulator& s, const wxString& typed) {
  // The UTF-8 buffer is made before the scope and held by chars for the whole call, since data()
  // points into it.
  const wxScopedCharBuffer chars = typed.utf8_str();
  AssertionScope printed(false);
  return s.Text(chars.data());
}

using S = wxUIActionSimulator;
// One default, the left button, shared by the four button methods.
const pyl::Param kButton = arg("button") = int(wxMOUSE_BTN_LEFT);

}  // namespace

}  // namespace wxpy

namespace wxpy::pyl {

// Self of the simulator's typed rows: the simulator its instance holds.
template <>
struct Self<wxUIActionSimulator> {
  // The typed wrapper calls this both before and after loading the arguments, and each time goes
  // through handle_for with the expected type's description.
  static wxUIActionSimulator& get(PyObject* self, const Function&, int line) {
    return wxpy::handle_for<wxpy::SimulatorHandle>(self, "a wx.UIActionSimulator", line).simulator;
  }
};

}  // namespace wxpy::pyl

namespace wxpy {

const ClassDef kUIActionSimulatorClass{
    "UIActionSimulator",
    "Object",
    {
        {{"__init__", guarded<init>}, nullptr},
        def<S>("MouseMove", mouse_move, {"x", arg("y") = none_default()}),
        def<S>("MouseDown", mouse_button<&S::MouseDown>, {kButton}),
        def<S>("MouseUp", mouse_button<&S::MouseUp>, {kButton}),
        def<S>("MouseClick", mouse_button<&S::MouseClick>, {kButton}),
        def<S>("MouseDblClick", mouse_button<&S::MouseDblClick>, {kButton}),
        def<S>("Char", key_char, {"keycode", arg("modifiers") = int(wxMOD_NONE)}),
        def<S>("Text", text, {"text"}),
    },
    {},
    Hashing::ByIdentity};

}  // namespace wxpy
