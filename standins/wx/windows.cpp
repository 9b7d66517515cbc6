/*
 * Builds the Python classes wx.Object, wx.EvtHandler and wx.Window as ClassDef tables that map
 * Python method names onto toolkit member functions or small lambdas, plus helpers that every
 * window constructor shares. window_args looks up the common constructor parameters by name in the
 * bound signature and converts each one. This lets a control put its own argument between them.
 * Because the conversion runs before create_window makes a toolkit object, a bad argument raises
 * before any window exists. Bind sends the binding on to the event binder object. default_position
 * and default_size supply one shared Python object each for constructor defaults.
 */
#include "windows.h"

#include "toolkit.h"

#include <wx/tooltip.h>

#include "convert.h"
#include "events.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "colours.h"
#include "sizers.h"
#include "values.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

// Only a top-level window (optional) may have None as parent and gets a null parent. Any other
// caller gets a TypeError for None. Every other value must be a native wxWindow.
wxWindow* parent_window(PyObject* o, bool optional, int line) {
  if (o == Py_None) {
    if (optional) return nullptr;
    pyl::raise(PyExc_TypeError, "parent must be a wx.Window, not None", line);
  }
  return native<wxWindow>(o, "a wx.Window as parent", line);
}

WindowArgs window_args(const pyl::Signature& sig, const pyl::Arguments& a, bool top_level) {
  auto arg = [&](const char* param) {
    int i = sig.index(param);
    // A signature without one of the common names is a fault in the class table, not in the
    // caller's arguments, so this raises SystemError instead of TypeError.
    if (i < 0) pyl::raise(PyExc_SystemError, "a window's __init__ lacks one of the common parameters");
    return a[static_cast<size_t>(i)];
  };
  // Each in the order of the signature, which all window classes share.
  WindowArgs w;
  // top_level is passed as the optional flag, so for example plain_init, which passes nothing,
  // rejects a None parent.
  w.parent = parent_window(arg("parent"), top_level);
  w.id = to_int(arg("id"), "id");
  w.pos = to_point(arg("pos"), "pos");
  w.size = to_size(arg("size"), "size");
  w.style = to_long(arg("style"), "style");
  // The index is -1 when the signature has no validator. Only None is accepted, and its value is
  // never read: labelled_init passes wxDefaultValidator.
  int validator = sig.index("validator");  // only some controls take one
  if (validator >= 0 && a[static_cast<size_t>(validator)] != Py_None)
    pyl::raise(PyExc_TypeError, "validators are not supported: pass None");
  w.name = to_string(arg("name"), "name");
  return w;
}

// Made once and kept for the life of the process.
PyObject* default_position() {
  // release() hands the reference to the static, so the object is never freed and each call
  // returns the same borrowed pointer.
  static PyObject* position = make_point(wxDefaultPosition, 0).release();
  return position;
}

PyObject* default_size() {
  static PyObject* size = make_size(wxDefaultSize, 0).release();
  return size;
}

namespace {

// ---- EvtHandler

// Bind(event, handler, source=None, id=ID_ANY, id2=ID_ANY): as the classic
// one, by window id; `source` stands for its id.
Object bind(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Bind", {"self", "event", "handler", "source", "id", "id2"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // Anything that is not a PyEventBinder is refused here, before any id is looked up or any
  // binding is made.
  if (!pyl::check_status(PyObject_IsInstance(a[1], class_named("PyEventBinder"))))
    wrong_type(a[1], "event", "a wx.PyEventBinder such as wx.EVT_BUTTON");
  // The explicit id is the fallback; a source replaces it. For example, Bind(wx.EVT_BUTTON, h,
  // button, id=5) binds button.GetId() and ignores the 5.
  Object id = pyl::borrow(a[4]);
  if (a[3] != Py_None) id = pyl::call_method(a[3], pyl::intern("GetId"));
  // The binder receives (window, id, id2, handler), with the handler moved from second place to
  // last; its result is discarded.
  static_cast<void>(pyl::call_method(a[1], pyl::intern("Bind"), {a[0], id.get(), a[5], a[2]}));
  return pyl::none();
}

Object bind_defaults() {
  // These are the defaults for the three trailing parameters, source, id and id2.
  return pyl::tuple({Py_None, pyl::integer(wxID_ANY).get(), pyl::integer(wxID_ANY).get()});
}

// ---- Window

Object window_defaults() {
  // These are the defaults for id, pos, size, style and name, the five trailing parameters of
  // plain_init's signature; name defaults to the bytes "panel".
  return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(), pyl::integer(0).get(),
                     pyl::bytes("panel").get()});
}

using W = wxWindow;

}  // namespace

const ClassDef kObjectClass{"Object", nullptr, {}, {}, Hashing::ByIdentity};

// Bind is inherited by wx.Window and by every class that names Window as its base.
const ClassDef kEvtHandlerClass{"EvtHandler",
                                "Object",
                                {
                                    // The classic binders, by window id.
                                    {{"Bind", guarded<bind>}, bind_defaults},
                                    def<wxEvtHandler>("ProcessEvent", &wxEvtHandler::ProcessEvent, {"event"}),
                                },
                                {},
                                Hashing::ByIdentity, is_a<wxEvtHandler>};

// __init__ goes through plain_init, so a wx.Window is made as a Guarded<wxWindow> and its Destroy
// waits for the modal loops that need it.
const ClassDef kWindowClass{
    "Window",
    "EvtHandler",
    {
        // Creation: the Python object comes to stand for a new window.
        {{"__init__", guarded<plain_init<wxWindow>>}, window_defaults},
        def<W>("Show", &W::Show, {arg("show") = true}),
        def<W>("Hide", &W::Hide),
        def<W>("IsShown", &W::IsShown),
        def<W>("Centre", &W::Centre, {arg("direction") = wxBOTH}),
        def<W>("Center", &W::Centre, {arg("direction") = wxBOTH}),
        def<W>("Close", &W::Close, {arg("force") = false}),
        // A top-level window goes at the next idle time, a child at once
        // (later while a modal loop needs it: Guarded); either way the Python
        // object stays, and its toolkit methods then raise PyDeadObjectError.
        def<W>("Destroy", &W::Destroy),
        def<W>("IsBeingDeleted", &W::IsBeingDeleted),
        def<W>("Enable", &W::Enable, {arg("enable") = true}),
        def<W>("Disable", &W::Disable),
        def<W>("IsEnabled", &W::IsEnabled),
        def<W>("IsTopLevel", &W::IsTopLevel),
        // hierarchy and identity
        def<W>("GetParent", &W::GetParent),
        def<W>("GetTopLevelParent", [](W& w) { return wxGetTopLevelParent(&w); }),
        def<W>("GetChildren", [](W& w) -> const wxWindowList& { return w.GetChildren(); }),
        def<W>("GetEventHandler", &W::GetEventHandler),
        def<W>("GetId", &W::GetId),
        def<W>("SetId", &W::SetId, {"winid"}),
        def<W>("GetName", &W::GetName),
        def<W>("SetName", &W::SetName, {"name"}),
        def<W>("GetLabel", &W::GetLabel),
        def<W>("SetLabel", &W::SetLabel, {"label"}),
        // geometry
        def<W>("GetSize", overload<>(&W::GetSize)),
        def<W>("SetSize", overload<const wxSize&>(&W::SetSize), {"size"}),
        def<W>("GetClientSize", overload<>(&W::GetClientSize)),
        def<W>("SetClientSize", overload<const wxSize&>(&W::SetClientSize), {"size"}),
        def<W>("GetPosition", overload<>(&W::GetPosition)),
        def<W>("SetPosition", &W::SetPosition, {"pt"}),
        def<W>("Move", &W::SetPosition, {"pt"}),
        def<W>("GetScreenPosition", overload<>(&W::GetScreenPosition)),
        def<W>("GetMinSize", &W::GetMinSize),
        def<W>("SetMinSize", &W::SetMinSize, {"minSize"}),
        def<W>("GetBestSize", overload<>(&W::GetBestSize)),
        // The sizer belongs to the window from now on (sizers.cpp).
        {{"SetSizer", guarded<set_sizer>}, [] { return pyl::tuple({Py_True}); }},
        def<W>("GetSizer", &W::GetSizer),
        def<W>("GetContainingSizer", &W::GetContainingSizer),
        def<W>("Layout", &W::Layout),
        def<W>("Fit", &W::Fit),
        def<W>("Refresh", [](W& w, bool erase) { w.Refresh(erase); }, {arg("eraseBackground") = true}),
        def<W>("Update", &W::Update),
        def<W>("SetFocus", &W::SetFocus),
        // looks
        def<W>("GetWindowStyleFlag", &W::GetWindowStyleFlag),
        def<W>("GetWindowStyle", &W::GetWindowStyleFlag),
        def<W>("SetWindowStyleFlag", &W::SetWindowStyleFlag, {"style"}),
        def<W>("SetWindowStyle", &W::SetWindowStyleFlag, {"style"}),
        def<W>("SetBackgroundColour", &W::SetBackgroundColour, {"colour"}),
        def<W>("GetBackgroundColour", &W::GetBackgroundColour),
        def<W>("SetForegroundColour", &W::SetForegroundColour, {"colour"}),
        def<W>("GetForegroundColour", &W::GetForegroundColour),
        def<W>("SetFont", &W::SetFont, {"font"}),
        def<W>("GetFont", &W::GetFont),
        // The window makes its own toolkit tip from the text of the wx.ToolTip.
        def<W>("SetToolTip", [](W& w, const Tip& tip) { w.SetToolTip(tip.text); }, {"tip"}),
        def<W>("SetToolTipString", [](W& w, const Tip& tip) { w.SetToolTip(tip.text); }, {"tip"}),
        def<W>("GetToolTip",
               [](W& w) {
                 // With no tip set, this returns None.
                 wxToolTip* tip = w.GetToolTip();
                 // The returned wx.ToolTip holds its own copy of the text. Calling SetTip on it
                 // does not change the window until it is passed to SetToolTip again.
                 return tip ? make_value("ToolTip", tip->GetTip()) : pyl::none();
               }),
    },
    {},
    Hashing::ByIdentity, is_a<wxWindow>};

}  // namespace wxpy
