// wx.Object, wx.EvtHandler and wx.Window, and what the window classes share:
// the parent argument and the making of a window for a Python object.
#pragma once
#include "pyl/python.h"

#include <wx/window.h>

#include "binding.h"
#include "classes.h"
#include "pyl/signature.h"
#include "runtime.h"

namespace wxpy {

// The parent argument: a live window, or None where `optional`.
wxWindow* parent_window(PyObject* o, bool optional, int line = PYL_CALLER_LINE);

// What every window's __init__ takes besides its own arguments.
struct WindowArgs {
  wxWindow* parent = nullptr;
  int id = wxID_ANY;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = 0;
  wxString name;
};

// Converts the arguments of the parameters that sig names "parent", "id",
// "pos", "size", "style", "validator" (only None is supported) and "name",
// wherever they stand. A top-level window's parent may be None.
WindowArgs window_args(const pyl::Signature& sig, const pyl::Arguments& a, bool top_level = false);

// While a modal loop of ours runs a dialog, neither the dialog nor a window
// that holds it may go: the loop would go on with a deleted dialog. Their
// Destroy() ends the loops concerned instead, and is done once the last of
// them has returned. Whether window has to wait so (frames.cpp).
bool destroy_after_modal(wxWindow* window);

// Every window made for Python: a W whose Destroy(), called from Python or
// by the toolkit's own closing, waits for the modal loops that need it.
template <class W>
class Guarded : public W {
 public:
  using W::W;
  bool Destroy() override { return destroy_after_modal(this) || W::Destroy(); }
};

// Makes self (whose __init__ runs) stand for a new W and creates it with
// create(window), which returns the toolkit's success. Arguments are to be
// converted before, so that a bad one leaves no window behind.
template <class W, class Create>
W* create_window(PyObject* self, Create&& create, int line = PYL_CALLER_LINE) {
  require_uncreated(self, line);
  require_app(line);
  W* window = new Guarded<W>();
  bind_native(window, self);
  if (!create(window)) {
    delete window;
    pyl::raise(PyExc_RuntimeError, "the toolkit could not create the window", line);
  }
  return window;
}

// __init__(self, parent, id, pos, size, style, name) of a window W whose
// Create takes the same.
template <class W>
pyl::Object plain_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "parent", "id", "pos", "size", "style", "name"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  create_window<W>(a[0], [&](W* window) { return window->Create(w.parent, w.id, w.pos, w.size, w.style, w.name); });
  return pyl::none();
}

// Whether a control's constructor takes a validator before its name.
enum class Validated { No, Yes };

// __init__(self, parent, id, <Name>, pos, size, style[, validator], name) of
// a control W whose Create takes the same, its third argument a Third.
template <class W, class Third, const char* Name, Validated validated>
pyl::Object labelled_init(const pyl::Function& fn, PyObject* args, PyObject* kw) {
  constexpr bool Validator = validated == Validated::Yes;
  static const pyl::Signature sig =
      Validator ? pyl::Signature("__init__", {"self", "parent", "id", Name, "pos", "size", "style", "validator", "name"}, pyl::OtherKeywords::Refused)
                : pyl::Signature("__init__", {"self", "parent", "id", Name, "pos", "size", "style", "name"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  Third third = pyl::Caster<Third>::load(a[3], Name, PYL_CALLER_LINE);
  create_window<W>(a[0], [&](W* window) {
    if constexpr (Validator)
      return window->Create(w.parent, w.id, third, w.pos, w.size, w.style, wxDefaultValidator, w.name);
    else
      return window->Create(w.parent, w.id, third, w.pos, w.size, w.style, w.name);
  });
  return pyl::none();
}

// Defaults shared by the constructors: (DefaultPosition, DefaultSize).
PyObject* default_position();
PyObject* default_size();

extern const ClassDef kObjectClass, kEvtHandlerClass, kWindowClass;

}  // namespace wxpy
