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

wxTopLevelWindow* top(PyObject* self) { return native<wxTopLevelWindow>(self, "a wx.TopLevelWindow"); }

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
Object make_modal(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("MakeModal", {"self", "modal"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  bool modal = pyl::truth(a[1]);
  wxTopLevelWindow* self = top(a[0]);
  for (wxWindow* other : wxTopLevelWindows)
    if (other != self) other->Enable(!modal);
  return pyl::none();
}

// ---- Frame and Dialog

constexpr char kTitle[] = "title";  // the third parameter of their constructors

Object top_level_defaults(long style, const char* name) {
  return pyl::tuple({pyl::integer(wxID_ANY).get(), pyl::text("").get(), default_position(), default_size(),
                     pyl::integer(style).get(), pyl::bytes(name).get()});
}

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

const pyl::Signature kMessageInit("__init__", {"self", "parent", "message", "caption", "style", "pos"}, false);

Object message_init(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = kMessageInit.bind(fn, args, kw);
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

Object message_defaults() {
  return pyl::tuple({pyl::text("Message box").get(), pyl::integer(wxOK | wxCENTRE).get(), default_position()});
}

// ---- functions

// MessageBox(message, caption="Message", style=OK|CENTRE, parent=None,
// x=-1, y=-1): the button pressed, as wx.OK, wx.YES, wx.NO or wx.CANCEL.
Object message_box(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("MessageBox", {"message", "caption", "style", "parent", "x", "y"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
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

Object message_box_defaults() {
  return pyl::tuple({pyl::bytes("Message").get(), pyl::integer(wxOK | wxCENTRE).get(), Py_None,
                     pyl::integer(-1).get(), pyl::integer(-1).get()});
}

Object get_top_level_windows(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Signature("GetTopLevelWindows", {}, false).bind(fn, args, kw);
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
                                        {{"MakeModal", guarded<make_modal>}, [] { return pyl::tuple({Py_True}); }},
                                    },
                                    {},
                                    false};

const ClassDef kFrameClass{"Frame",
                           "TopLevelWindow",
                           // Makes the toolkit's window for its Python object.
                           {{{"__init__", guarded<labelled_init<wxFrame, wxString, kTitle, false, true>>}, [] { return top_level_defaults(wxDEFAULT_FRAME_STYLE, "frame"); }}},
                           {},
                           false};

const ClassDef kDialogClass{"Dialog",
                            "TopLevelWindow",
                            {
                                // Makes the toolkit's window for its Python object.
                                {{"__init__", guarded<labelled_init<wxDialog, wxString, kTitle, false, true>>},
                                 [] { return top_level_defaults(wxDEFAULT_DIALOG_STYLE, "dialog"); }},
                                // Our own modal loop, which windows destroyed meanwhile wait for.
                                {{"ShowModal", guarded<show_modal>}, nullptr},
                                def<wxDialog>("EndModal", end_modal, {"retCode"}),
                                def<wxDialog>("IsModal", &wxDialog::IsModal),
                                def<wxDialog>("GetReturnCode", &wxDialog::GetReturnCode),
                            },
                            {},
                            false};

const ClassDef kMessageDialogClass{"MessageDialog",
                                   "Dialog",
                                   {
                                       // Makes the toolkit's window for its Python object.
                                       {{"__init__", guarded<message_init>}, message_defaults},
                                       def<wxMessageDialogBase>("GetMessage", &wxMessageDialogBase::GetMessage),
                                   },
                                   {},
                                   false};

const std::vector<Method> kTopLevelFunctions{
    // A message dialog of its own, shown in our modal loop.
    {{"MessageBox", guarded<message_box>}, message_box_defaults},
    // No self: a module function; windows may go while their objects are made.
    {{"GetTopLevelWindows", guarded<get_top_level_windows>}, nullptr},
};

}  // namespace wxpy
