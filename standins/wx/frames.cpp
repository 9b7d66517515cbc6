#include "frames.h"

#include "toolkit.h"

#include <algorithm>
#include <vector>

#include <wx/generic/msgdlgg.h>
#include <wx/weakref.h>

#include "convert.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "values.h"
#include "windows.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// An event loop runs inside: assertions there are not this call's.
template <class F>
auto running_loop(F&& run) {
  AssertionScope printed(false);
  return run();
}

// The dialogs whose modal loop of ours runs, and the windows whose Destroy()
// waits for those loops to return.
std::vector<wxDialog*>& modal_dialogs() {
  static auto* dialogs = new std::vector<wxDialog*>;
  return *dialogs;
}

std::vector<wxWeakRef<wxWindow>>& waiting() {
  static auto* windows = new std::vector<wxWeakRef<wxWindow>>;
  return *windows;
}

// Whether window is d or one of the windows above it.
bool holds(const wxWindow* window, const wxWindow* d) {
  for (const wxWindow* w = d; w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

// d's modal loop. A window above it already on its way out waits too: the
// toolkit would delete it, and d with it, from inside the loop.
int run_modal(wxDialog* d) {
  for (wxWindow* w = d; w; w = w->GetParent()) {
    if (wxPendingDelete.Member(w)) {
      wxPendingDelete.DeleteObject(w);
      waiting().emplace_back(w);
    }
  }
  modal_dialogs().push_back(d);
  int code = running_loop([d] { return d->ShowModal(); });
  modal_dialogs().erase(std::find(modal_dialogs().begin(), modal_dialogs().end(), d));
  // What waited goes now, unless another loop still needs it (its Destroy()
  // then waits again). Taken out first: destroying runs Python code.
  std::vector<wxWeakRef<wxWindow>> ready;
  ready.swap(waiting());
  for (wxWindow* w : ready)
    if (w) w->Destroy();
  return code;
}

// MakeModal(modal=True), which wxWidgets 3 no longer has, as the classic
// toolkit did it: every other top-level window disabled (True) or enabled
// again (False). It neither blocks nor nests.
void make_modal(wxTopLevelWindow& self, bool modal) {
  for (wxWindow* other : wxTopLevelWindows)
    if (other != &self) other->Enable(!modal);
}

// ---- Frame and Dialog

Object position() { return pyl::borrow(default_position()); }
Object size() { return pyl::borrow(default_size()); }

// __init__(self, parent, id, title, pos, size, style, name) of a top-level
// window W, whose parent may be None.
template <class W>
Object top_level_init(const Function&, const pyl::Signature& sig, const pyl::Arguments& a) {
  WindowArgs w = window_args(sig, a, true);
  wxString title = to_string(a[3], "title");
  create_window<W>(a[0], [&](W* window) { return window->Create(w.parent, w.id, title, w.pos, w.size, w.style, w.name); });
  return pyl::none();
}

// Its parameters, with the window's own style and name as defaults.
template <long Style, const char* Name>
std::vector<pyl::Param> top_level_params() {
  return {"self", "parent", arg("id") = int(wxID_ANY), arg("title") = wxString(), arg("pos") = made(position),
          arg("size") = made(size), arg("style") = Style, arg("name") = made([] { return pyl::bytes(Name); })};
}
constexpr char kFrameName[] = "frame";
constexpr char kDialogName[] = "dialog";

// The dialog's own loop: windows destroyed meanwhile wait for it to return.
Object show_modal(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::integer(run_modal(native<wxDialog>(self_only(fn, args, kw), "a wx.Dialog")));
}

// The classic toolkit raised where the dialog is not shown modally.
void end_modal(wxDialog& d, int code) {
  if (!d.IsModal()) pyl::raise(errors().assertion, "EndModal() called for a dialog that is not shown modally");
  d.EndModal(code);
}

// ---- MessageDialog: the toolkit's own generic dialog, so that it is a
// window like the others (found by GetTopLevelWindows, ended by EndModal).

// __init__(self, parent, message, caption="Message box", style=OK|CENTRE,
// pos=DefaultPosition)
Object message_init(const Function&, const pyl::Signature&, const pyl::Arguments& a) {
  require_uncreated(a[0]);
  wxWindow* parent = parent_window(a[1], true);
  wxString message = to_string(a[2], "message");
  wxString caption = to_string(a[3], "caption");
  long style = to_long(a[4], "style");
  wxPoint pos = to_point(a[5], "pos");
  require_app();
  bind_native(new Guarded<wxGenericMessageDialog>(parent, message, caption, style, pos), a[0]);
  return pyl::none();
}

// ---- functions

// MessageBox(message, caption="Message", style=OK|CENTRE, parent=None,
// x=-1, y=-1): the button pressed, as wx.OK, wx.YES, wx.NO or wx.CANCEL.
Object message_box(const Function&, const pyl::Signature&, const pyl::Arguments& a) {
  wxString message = to_string(a[0], "message");
  wxString caption = to_string(a[1], "caption");
  long style = to_long(a[2], "style");
  wxWindow* parent = parent_window(a[3], true);
  wxPoint pos(to_int(a[4], "x"), to_int(a[5], "y"));
  require_app();
  // A MessageDialog of its own, so that GetTopLevelWindows finds it while shown.
  Object box = pyl::new_native(class_named("MessageDialog"));
  auto* d = new Guarded<wxGenericMessageDialog>(parent, message, caption, style, pos);
  bind_native(d, box.get());
  wxWeakRef<wxDialog> shown(d);
  int answer = run_modal(d);
  // What waited for the loop may have taken the box with it.
  if (shown) shown->Destroy();
  switch (answer) {
    case wxID_OK:
      return pyl::integer(wxOK);
    case wxID_YES:
      return pyl::integer(wxYES);
    case wxID_NO:
      return pyl::integer(wxNO);
    case wxID_HELP:
      return pyl::integer(wxHELP);
    default:
      return pyl::integer(wxCANCEL);
  }
}

Object get_top_level_windows(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Signature("GetTopLevelWindows", {}, pyl::OtherKeywords::Refused).bind(fn, args, kw);
  return wrap_windows(wxTopLevelWindows);
}

}  // namespace

bool destroy_after_modal(wxWindow* window) {
  bool held = false;
  // A copy: ending a loop may run handlers that start another.
  const std::vector<wxDialog*> running = modal_dialogs();
  for (wxDialog* d : running) {
    if (!holds(window, d)) continue;
    held = true;
    if (d->IsModal()) d->EndModal(wxID_CANCEL);
  }
  if (held) waiting().emplace_back(window);
  return held;
}

using Top = wxTopLevelWindow;

const ClassDef kTopLevelWindowClass{"TopLevelWindow",
                                    "Window",
                                    {
                                        def<Top>("SetTitle", &Top::SetTitle, {"title"}),
                                        def<Top>("GetTitle", &Top::GetTitle),
                                        def<Top>("Raise", &Top::Raise),
                                        def<Top>("IsActive", &Top::IsActive),
                                        // wxWidgets 3 no longer has it: the classic one, by hand.
                                        def<Top>("MakeModal", make_modal, {arg("modal") = true}),
                                    },
                                    {},
                                    Hashing::ByIdentity, is_a<wxTopLevelWindow>};

const ClassDef kFrameClass{"Frame",
                           "TopLevelWindow",
                           // Makes the toolkit's window for its Python object.
                           {hand("__init__", top_level_init<wxFrame>, top_level_params<wxDEFAULT_FRAME_STYLE, kFrameName>())},
                           {},
                           Hashing::ByIdentity, is_a<wxFrame>};

const ClassDef kDialogClass{"Dialog",
                            "TopLevelWindow",
                            {
                                // Makes the toolkit's window for its Python object.
                                hand("__init__", top_level_init<wxDialog>, top_level_params<wxDEFAULT_DIALOG_STYLE, kDialogName>()),
                                // Our own modal loop, which windows destroyed meanwhile wait for.
                                {{"ShowModal", guarded<show_modal>}, nullptr},
                                def<wxDialog>("EndModal", end_modal, {"retCode"}),
                                def<wxDialog>("IsModal", &wxDialog::IsModal),
                                def<wxDialog>("GetReturnCode", &wxDialog::GetReturnCode),
                            },
                            {},
                            Hashing::ByIdentity, is_a<wxDialog>};

const ClassDef kMessageDialogClass{"MessageDialog",
                                   "Dialog",
                                   {
                                       // Makes the toolkit's window for its Python object.
                                       hand("__init__", message_init,
                                            {"self", "parent", "message", arg("caption") = wxString("Message box"),
                                             arg("style") = long(wxOK | wxCENTRE), arg("pos") = made(position)}),
                                       def<wxMessageDialogBase>("GetMessage", &wxMessageDialogBase::GetMessage),
                                   },
                                   {},
                                   Hashing::ByIdentity, is_a<wxMessageDialogBase>};

const std::vector<Method> kTopLevelFunctions{
    // A message dialog of its own, shown in our modal loop.
    hand("MessageBox", message_box,
         {"message", arg("caption") = made([] { return pyl::bytes("Message"); }), arg("style") = long(wxOK | wxCENTRE),
          arg("parent") = none_default(), arg("x") = -1, arg("y") = -1}),
    // No self: a module function; windows may go while their objects are made.
    {{"GetTopLevelWindows", guarded<get_top_level_windows>}, nullptr},
};

}  // namespace wxpy
