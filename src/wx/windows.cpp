/*
 * Binds the base classes Object, EvtHandler and Window, and provides helpers that other window
 * classes share. Each method wrapper binds self and at most one argument, finds the toolkit window
 * behind self, converts the argument and calls the matching wxWindow member. It then turns the
 * result back into a Python bool, size, point, string or wrapped window. parent_window and
 * window_args read the constructor parameters common to every window class, and default_position
 * and default_size hand out cached values for defaults tuples. Each class-table entry pairs a
 * wrapper with a function giving its trailing defaults, and some wrappers are registered under two
 * names.
 */
#include "windows.h"

#include "toolkit.h"

#include <wx/tooltip.h>

#include "convert.h"
#include "events.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "sizers.h"
#include "values.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

// None is accepted only when optional is set, giving nullptr for a parentless window; any other
// value must be a native wx.Window. line goes with any error raised.
wxWindow* parent_window(PyObject* o, bool optional, int line) {
  if (o == Py_None) {
    if (optional) return nullptr;
    pyl::raise(PyExc_TypeError, "parent must be a wx.Window, not None", line);
  }
  return native<wxWindow>(o, "a wx.Window as parent", line);
}

// Finds each common parameter by name in sig rather than by position, so classes whose signatures
// add parameters of their own still share it. top_level makes the parent optional.
WindowArgs window_args(const pyl::Signature& sig, const pyl::Arguments& a, bool top_level) {
  auto arg = [&](const char* param) {
    int i = sig.index(param);
    // A negative index means the signature lacks the parameter, which is a fault in the class
    // definition rather than in the caller's arguments, hence SystemError.
    if (i < 0) pyl::raise(PyExc_SystemError, "a window's __init__ lacks one of the common parameters");
    return a[static_cast<size_t>(i)];
  };
  // Each in the order of the signature, which all window classes share.
  WindowArgs w;
  w.parent = parent_window(arg("parent"), top_level);
  w.id = to_int(arg("id"), "id");
  w.pos = to_point(arg("pos"), "pos");
  w.size = to_size(arg("size"), "size");
  w.style = to_long(arg("style"), "style");
  // Looked up but not required: where the parameter exists, anything other than None raises
  // TypeError, so validator=None is the only accepted value.
  int validator = sig.index("validator");  // only some controls take one
  if (validator >= 0 && a[static_cast<size_t>(validator)] != Py_None)
    pyl::raise(PyExc_TypeError, "validators are not supported: pass None");
  w.name = to_string(arg("name"), "name");
  return w;
}

// Made once and kept for the life of the process.
PyObject* default_position() {
  // Made once; release hands the reference to the static, which never gives it up, so every call
  // returns the same object without a new reference.
  static PyObject* position = make_point(wxDefaultPosition, 0).release();
  return position;
}

PyObject* default_size() {
  static PyObject* size = make_size(wxDefaultSize, 0).release();
  return size;
}

namespace {

// No type description is given here, unlike the other lookups in these files; self_window adds the
// check that the call passes only self.
wxWindow* window(PyObject* self) { return native<wxWindow>(self); }
wxWindow* self_window(const Function& fn, PyObject* args, PyObject* kw) {
  return window(self_only(fn, args, kw));
}

// Defaults tuples holding one value, for methods whose single argument is optional: True for Show,
// Enable, Refresh and SetSizer, False for Close, wxBOTH for Centre.
Object defaults_true() { return pyl::tuple({Py_True}); }
Object defaults_false() { return pyl::tuple({Py_False}); }
Object defaults_both() { return pyl::tuple({pyl::integer(wxBOTH).get()}); }

// ---- EvtHandler

// Bind(event, handler, source=None, id=ID_ANY, id2=ID_ANY): as the classic
// one, by window id; `source` stands for its id.
Object bind(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Bind", {"self", "event", "handler", "source", "id", "id2"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // The event must be a PyEventBinder instance; any other value goes to wrong_type, which names
  // the expected kind.
  if (!pyl::check_status(PyObject_IsInstance(a[1], class_named("PyEventBinder"))))
    wrong_type(a[1], "event", "a wx.PyEventBinder such as wx.EVT_BUTTON");
  Object id = pyl::borrow(a[4]);
  // A given source overrides id: Bind(wx.EVT_BUTTON, on_click, source=button) with button's id 5
  // ends up as EVT_BUTTON.Bind(self, 5, ID_ANY, on_click).
  if (a[3] != Py_None) id = pyl::call_method(a[3], pyl::intern("GetId"));
  // The binder's own Bind takes the target, then id, id2 and handler, which is not the order of
  // this method's parameters.
  pyl::call_method(a[1], pyl::intern("Bind"), {a[0], id.get(), a[5], a[2]});
  return pyl::none();
}

// Defaults for source, id and id2: no source, and any id in both places.
Object bind_defaults() {
  return pyl::tuple({Py_None, pyl::integer(wxID_ANY).get(), pyl::integer(wxID_ANY).get()});
}

Object process_event(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "event");
  // Any EvtHandler serves as self here, not only a window; the result is whether the event was
  // processed.
  wxEvtHandler* handler = native<wxEvtHandler>(a[0], "a wx.EvtHandler");
  return pyl::boolean(handler->ProcessEvent(event_of(a[1], "event")));
}

// ---- Window: creation and life

Object window_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "parent", "id", "pos", "size", "style", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // top_level is left false, so a plain wx.Window must be given a parent.
  WindowArgs w = window_args(sig, a);
  // The lambda performs the toolkit's two-step Create with the converted arguments on the window
  // that create_window provides.
  create_window<wxWindow>(a[0], [&](wxWindow* win) { return win->Create(w.parent, w.id, w.pos, w.size, w.style, w.name); });
  return pyl::none();
}

// Defaults for the five parameters after parent; parent has none and so must always be given.
Object window_defaults() {
  return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(), pyl::integer(0).get(),
                     pyl::bytes("panel").get()});
}

Object show(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "show");
  // Any Python value is accepted and reduced to its truth value; the toolkit's result tells
  // whether the shown state actually changed.
  bool shown = pyl::truth(a[1]);
  return pyl::boolean(window(a[0])->Show(shown));
}

Object hide(const Function& fn, PyObject* args, PyObject* kw) { return pyl::boolean(self_window(fn, args, kw)->Hide()); }

Object is_shown(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->IsShown());
}

// Registered as both Centre and Center; direction defaults to wxBOTH.
Object centre(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "direction");
  window(a[0])->Centre(to_int(a[1], "direction"));
  return pyl::none();
}

Object close(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "force");
  // force defaults to False, so the window's close handlers may still veto the close.
  bool force = pyl::truth(a[1]);
  return pyl::boolean(window(a[0])->Close(force));
}

// A top-level window goes at the next idle time, a child at once; either
// way the Python object stays, and its toolkit methods then raise
// PyDeadObjectError.
Object destroy(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->Destroy());
}

Object is_being_deleted(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->IsBeingDeleted());
}

Object enable(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "enable");
  bool enabled = pyl::truth(a[1]);
  return pyl::boolean(window(a[0])->Enable(enabled));
}

Object disable(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->Disable());
}

Object is_enabled(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->IsEnabled());
}

Object is_top_level(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->IsTopLevel());
}

// ---- hierarchy and identity

Object get_parent(const Function& fn, PyObject* args, PyObject* kw) {
  return wrap(self_window(fn, args, kw)->GetParent());
}

// wxGetTopLevelParent walks up the parents to the enclosing frame or dialog.
Object get_top_level_parent(const Function& fn, PyObject* args, PyObject* kw) {
  return wrap(wxGetTopLevelParent(self_window(fn, args, kw)));
}

// wrap_windows turns the toolkit's child list into a Python list of window objects.
Object get_children(const Function& fn, PyObject* args, PyObject* kw) {
  return wrap_windows(self_window(fn, args, kw)->GetChildren());
}

Object get_event_handler(const Function& fn, PyObject* args, PyObject* kw) {
  return wrap(self_window(fn, args, kw)->GetEventHandler());
}

Object get_id(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::integer(self_window(fn, args, kw)->GetId());
}

Object set_id(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "winid");
  window(a[0])->SetId(to_int(a[1], "winid"));
  return pyl::none();
}

Object get_name(const Function& fn, PyObject* args, PyObject* kw) {
  return from_string(self_window(fn, args, kw)->GetName());
}

Object set_name(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "name");
  window(a[0])->SetName(to_string(a[1], "name"));
  return pyl::none();
}

Object get_label(const Function& fn, PyObject* args, PyObject* kw) {
  return from_string(self_window(fn, args, kw)->GetLabel());
}

Object set_label(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "label");
  window(a[0])->SetLabel(to_string(a[1], "label"));
  return pyl::none();
}

// ---- geometry

Object get_size(const Function& fn, PyObject* args, PyObject* kw) {
  return make_size(self_window(fn, args, kw)->GetSize());
}

Object set_size(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "size");
  window(a[0])->SetSize(to_size(a[1], "size"));
  return pyl::none();
}

Object get_client_size(const Function& fn, PyObject* args, PyObject* kw) {
  return make_size(self_window(fn, args, kw)->GetClientSize());
}

Object set_client_size(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "size");
  window(a[0])->SetClientSize(to_size(a[1], "size"));
  return pyl::none();
}

Object get_position(const Function& fn, PyObject* args, PyObject* kw) {
  return make_point(self_window(fn, args, kw)->GetPosition());
}

// Registered under both SetPosition and Move, and both call the toolkit's Move.
Object set_position(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "pt");
  window(a[0])->Move(to_point(a[1], "pt"));
  return pyl::none();
}

Object get_screen_position(const Function& fn, PyObject* args, PyObject* kw) {
  return make_point(self_window(fn, args, kw)->GetScreenPosition());
}

Object get_min_size(const Function& fn, PyObject* args, PyObject* kw) {
  return make_size(self_window(fn, args, kw)->GetMinSize());
}

Object set_min_size(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "minSize");
  window(a[0])->SetMinSize(to_size(a[1], "minSize"));
  return pyl::none();
}

Object get_best_size(const Function& fn, PyObject* args, PyObject* kw) {
  return make_size(self_window(fn, args, kw)->GetBestSize());
}

Object layout(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_window(fn, args, kw)->Layout());
}

Object fit(const Function& fn, PyObject* args, PyObject* kw) {
  self_window(fn, args, kw)->Fit();
  return pyl::none();
}

Object refresh(const Function& fn, PyObject* args, PyObject* kw) {
  // eraseBackground defaults to True.
  pyl::Arguments a = one_argument(fn, args, kw, "eraseBackground");
  bool erase = pyl::truth(a[1]);
  window(a[0])->Refresh(erase);
  return pyl::none();
}

Object update(const Function& fn, PyObject* args, PyObject* kw) {
  self_window(fn, args, kw)->Update();
  return pyl::none();
}

Object set_focus(const Function& fn, PyObject* args, PyObject* kw) {
  self_window(fn, args, kw)->SetFocus();
  return pyl::none();
}

// ---- looks

Object set_font(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "font");
  const wxFont& font = to_font(a[1], "font");
  return pyl::boolean(window(a[0])->SetFont(font));
}

Object get_font(const Function& fn, PyObject* args, PyObject* kw) {
  // make_value wraps the toolkit's font as a Python wx.Font.
  return make_value("Font", self_window(fn, args, kw)->GetFont());
}

// The window makes its own toolkit tip from the text of the wx.ToolTip.
Object set_tool_tip(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "tip");
  // Only the tip's text is kept; the Python ToolTip object is not stored on the window.
  // SetToolTipString shares this body.
  wxString tip = to_tip(a[1], "tip");
  window(a[0])->SetToolTip(tip);
  return pyl::none();
}

Object get_tool_tip(const Function& fn, PyObject* args, PyObject* kw) {
  // No tip set yields None.
  wxToolTip* tip = self_window(fn, args, kw)->GetToolTip();
  if (!tip) return pyl::none();
  // A fresh ToolTip made from the tip's text, so it is not the same Python object that was passed
  // to SetToolTip.
  return make_value("ToolTip", tip->GetTip());
}

}  // namespace

// Root of the class tables: no base and no methods.
const ClassDef kObjectClass{"Object", nullptr, {}, {}, false};

const ClassDef kEvtHandlerClass{"EvtHandler",
                                "Object",
                                {
                                    {{"Bind", guarded<bind>}, bind_defaults},
                                    {{"ProcessEvent", guarded<process_event>}, nullptr},
                                },
                                {},
                                false};

// The aliases Center, Move and SetToolTipString share bodies with Centre, SetPosition and
// SetToolTip; the sizer methods come from the sizers module.
const ClassDef kWindowClass{"Window",
                            "EvtHandler",
                            {
                                {{"__init__", guarded<window_init>}, window_defaults},
                                {{"Show", guarded<show>}, defaults_true},
                                {{"Hide", guarded<hide>}, nullptr},
                                {{"IsShown", guarded<is_shown>}, nullptr},
                                {{"Centre", guarded<centre>}, defaults_both},
                                {{"Center", guarded<centre>}, defaults_both},
                                {{"Close", guarded<close>}, defaults_false},
                                {{"Destroy", guarded<destroy>}, nullptr},
                                {{"IsBeingDeleted", guarded<is_being_deleted>}, nullptr},
                                {{"Enable", guarded<enable>}, defaults_true},
                                {{"Disable", guarded<disable>}, nullptr},
                                {{"IsEnabled", guarded<is_enabled>}, nullptr},
                                {{"IsTopLevel", guarded<is_top_level>}, nullptr},
                                {{"GetParent", guarded<get_parent>}, nullptr},
                                {{"GetTopLevelParent", guarded<get_top_level_parent>}, nullptr},
                                {{"GetChildren", guarded<get_children>}, nullptr},
                                {{"GetEventHandler", guarded<get_event_handler>}, nullptr},
                                {{"GetId", guarded<get_id>}, nullptr},
                                {{"SetId", guarded<set_id>}, nullptr},
                                {{"GetName", guarded<get_name>}, nullptr},
                                {{"SetName", guarded<set_name>}, nullptr},
                                {{"GetLabel", guarded<get_label>}, nullptr},
                                {{"SetLabel", guarded<set_label>}, nullptr},
                                {{"GetSize", guarded<get_size>}, nullptr},
                                {{"SetSize", guarded<set_size>}, nullptr},
                                {{"GetClientSize", guarded<get_client_size>}, nullptr},
                                {{"SetClientSize", guarded<set_client_size>}, nullptr},
                                {{"GetPosition", guarded<get_position>}, nullptr},
                                {{"SetPosition", guarded<set_position>}, nullptr},
                                {{"Move", guarded<set_position>}, nullptr},
                                {{"GetScreenPosition", guarded<get_screen_position>}, nullptr},
                                {{"GetMinSize", guarded<get_min_size>}, nullptr},
                                {{"SetMinSize", guarded<set_min_size>}, nullptr},
                                {{"GetBestSize", guarded<get_best_size>}, nullptr},
                                {{"SetSizer", guarded<set_sizer>}, defaults_true},
                                {{"GetSizer", guarded<get_sizer>}, nullptr},
                                {{"GetContainingSizer", guarded<get_containing_sizer>}, nullptr},
                                {{"Layout", guarded<layout>}, nullptr},
                                {{"Fit", guarded<fit>}, nullptr},
                                {{"Refresh", guarded<refresh>}, defaults_true},
                                {{"Update", guarded<update>}, nullptr},
                                {{"SetFocus", guarded<set_focus>}, nullptr},
                                {{"SetFont", guarded<set_font>}, nullptr},
                                {{"GetFont", guarded<get_font>}, nullptr},
                                {{"SetToolTip", guarded<set_tool_tip>}, nullptr},
                                {{"SetToolTipString", guarded<set_tool_tip>}, nullptr},
                                {{"GetToolTip", guarded<get_tool_tip>}, nullptr},
                            },
                            {},
                            false};

}  // namespace wxpy
