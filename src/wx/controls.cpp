/*
 * Python classes for wx Panel, StaticText, TextCtrl, Button, BitmapButton and ListBox, each a
 * ClassDef table for define_class. Each __init__ binds its arguments to a Signature, reads the
 * parameters every window shares through window_args, converts its own extra value, and then hands
 * create_window a lambda that runs the native Create. The other methods get self through self_only
 * or one_argument, reach the native control through native<T>, and convert the result back to a
 * Python value. A Method's defaults factory fills the last parameters, so parent and self stay
 * required.
 */
#include "controls.h"

#include "toolkit.h"

#include "convert.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "values.h"
#include "windows.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// (id, <third>, pos, size, style, validator, name), as the text-like
// controls take them.
Object text_like_defaults(PyObject* third, long style, const char* name) {
  // Seven values for the seven parameters after self and parent. For TextCtrl's nine parameters
  // (self, parent, id, value, pos, size, style, validator, name), they cover id through name, and
  // the caller's third value lands on value.
  return pyl::tuple({pyl::integer(wxID_ANY).get(), third, default_position(), default_size(),
                     pyl::integer(style).get(), Py_None, pyl::bytes(name).get()});
}

// ---- Panel

Object panel_init(const Function& fn, PyObject* args, PyObject* kw) {
  // Built once, on the first call. The Panel defaults supply five values, for id, pos, size, style
  // and name, so parent is the one argument a caller must give.
  static const pyl::Signature sig("__init__", {"self", "parent", "id", "pos", "size", "style", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  // The native Create gets the values window_args read from the bound arguments. The lambda
  // captures w by reference, so it sees them as they were when create_window was called.
  create_window<wxPanel>(a[0], [&](wxPanel* p) { return p->Create(w.parent, w.id, w.pos, w.size, w.style, w.name); });
  return pyl::none();
}

// ---- StaticText

Object static_text_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "parent", "id", "label", "pos", "size", "style", "name"},
                                  false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  // a[3] is label, which comes right after id in this signature. It is converted after
  // window_args, so an error in a shared argument is raised before a bad label is noticed.
  wxString label = to_string(a[3], "label");
  create_window<wxStaticText>(a[0], [&](wxStaticText* t) {
    return t->Create(w.parent, w.id, label, w.pos, w.size, w.style, w.name);
  });
  return pyl::none();
}

Object wrap_text(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "width");
  // The width goes to wxStaticText::Wrap, which does no wrapping when the width is negative.
  native<wxStaticText>(a[0], "a wx.StaticText")->Wrap(to_int(a[1], "width"));
  return pyl::none();
}

// ---- TextCtrl

wxTextCtrl* text(PyObject* self) { return native<wxTextCtrl>(self, "a wx.TextCtrl"); }
// For methods that take only self: self_only binds the call, and text() turns the instance into
// its native wxTextCtrl.
wxTextCtrl* self_text(const Function& fn, PyObject* args, PyObject* kw) { return text(self_only(fn, args, kw)); }

Object text_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig(
      "__init__", {"self", "parent", "id", "value", "pos", "size", "style", "validator", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  // a[3] is value. It becomes the control's initial text.
  wxString value = to_string(a[3], "value");
  create_window<wxTextCtrl>(a[0], [&](wxTextCtrl* t) {
    return t->Create(w.parent, w.id, value, w.pos, w.size, w.style, wxDefaultValidator, w.name);
  });
  return pyl::none();
}

Object get_value(const Function& fn, PyObject* args, PyObject* kw) {
  return from_string(self_text(fn, args, kw)->GetValue());
}

// wxTextCtrl::SetValue emits a text-changed event, unlike ChangeValue below.
Object set_value(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "value");
  text(a[0])->SetValue(to_string(a[1], "value"));
  return pyl::none();
}

// The text is replaced without emitting a text-changed event.
Object change_value(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "value");
  text(a[0])->ChangeValue(to_string(a[1], "value"));
  return pyl::none();
}

// The text is added at the end, whatever the insertion point.
Object append_text(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "text");
  text(a[0])->AppendText(to_string(a[1], "text"));
  return pyl::none();
}

// The text is inserted at the current insertion point.
Object write_text(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "text");
  text(a[0])->WriteText(to_string(a[1], "text"));
  return pyl::none();
}

// The text is emptied. In wx this emits a text-changed event, as SetValue does.
Object clear(const Function& fn, PyObject* args, PyObject* kw) {
  self_text(fn, args, kw)->Clear();
  return pyl::none();
}

Object is_empty(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_text(fn, args, kw)->IsEmpty());
}

// pos is read as a long, since wx counts text positions in long.
Object set_insertion_point(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "pos");
  text(a[0])->SetInsertionPoint(to_long(a[1], "pos"));
  return pyl::none();
}

Object set_insertion_point_end(const Function& fn, PyObject* args, PyObject* kw) {
  self_text(fn, args, kw)->SetInsertionPointEnd();
  return pyl::none();
}

Object get_insertion_point(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::integer(self_text(fn, args, kw)->GetInsertionPoint());
}

Object get_last_position(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::integer(self_text(fn, args, kw)->GetLastPosition());
}

// The limit applies to what the user types; text set by code is not limited by it.
Object set_max_length(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "len");
  text(a[0])->SetMaxLength(to_long(a[1], "len"));
  return pyl::none();
}

Object select_all(const Function& fn, PyObject* args, PyObject* kw) {
  self_text(fn, args, kw)->SelectAll();
  return pyl::none();
}

Object is_multi_line(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::boolean(self_text(fn, args, kw)->IsMultiLine());
}

// ---- Button and BitmapButton

Object button_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig(
      "__init__", {"self", "parent", "id", "label", "pos", "size", "style", "validator", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  wxString label = to_string(a[3], "label");
  create_window<wxButton>(a[0], [&](wxButton* b) {
    return b->Create(w.parent, w.id, label, w.pos, w.size, w.style, wxDefaultValidator, w.name);
  });
  return pyl::none();
}

// Makes this button the default of its top-level window, the one Enter activates.
Object set_default(const Function& fn, PyObject* args, PyObject* kw) {
  native<wxButton>(self_only(fn, args, kw), "a wx.Button")->SetDefault();
  return pyl::none();
}

Object bitmap_button_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig(
      "__init__", {"self", "parent", "id", "bitmap", "pos", "size", "style", "validator", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  WindowArgs w = window_args(sig, a);
  // a[3] holds the bitmap, converted by to_bitmap before the control is created.
  wxBitmap bitmap = to_bitmap(a[3], "bitmap");
  create_window<wxBitmapButton>(a[0], [&](wxBitmapButton* b) {
    return b->Create(w.parent, w.id, bitmap, w.pos, w.size, w.style, wxDefaultValidator, w.name);
  });
  return pyl::none();
}

wxBitmapButton* bitmap_button(PyObject* self) { return native<wxBitmapButton>(self, "a wx.BitmapButton"); }

// The pictures a BitmapButton can show. Each value picks one setter or getter at compile time.
enum class State { label, current, pressed, focus, disabled };

// One setter and one getter per picture of the button.
template <State S>
Object set_picture(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "bitmap");
  wxBitmapButton* b = bitmap_button(a[0]);
  const wxBitmap& bitmap = to_bitmap(a[1], "bitmap");
  // S is a template parameter, so each instantiation keeps just one branch. Several Python names
  // share one state, such as SetBitmap with label.
  switch (S) {
    case State::label: b->SetBitmapLabel(bitmap); break;
    case State::current: b->SetBitmapCurrent(bitmap); break;
    case State::pressed: b->SetBitmapPressed(bitmap); break;
    case State::focus: b->SetBitmapFocus(bitmap); break;
    case State::disabled: b->SetBitmapDisabled(bitmap); break;
  }
  return pyl::none();
}

template <State S>
Object get_picture(const Function& fn, PyObject* args, PyObject* kw) {
  wxBitmapButton* b = bitmap_button(self_only(fn, args, kw));
  wxBitmap bitmap;
  switch (S) {
    case State::label: bitmap = b->GetBitmapLabel(); break;
    case State::current: bitmap = b->GetBitmapCurrent(); break;
    case State::pressed: bitmap = b->GetBitmapPressed(); break;
    case State::focus: bitmap = b->GetBitmapFocus(); break;
    case State::disabled: bitmap = b->GetBitmapDisabled(); break;
  }
  // The picture goes back to Python as a "Bitmap" value made by make_value.
  return make_value("Bitmap", bitmap);
}

// ---- ListBox

wxListBox* list_box(PyObject* self) { return native<wxListBox>(self, "a wx.ListBox"); }

wxArrayString strings(PyObject* items, const char* what) {
  // PySequence_Fast accepts any iterable, such as a list, a tuple or a generator. It fails with
  // the given message when items is not iterable. Each item is then converted with `what` naming
  // it in errors.
  pyl::Object sequence = pyl::check(PySequence_Fast(items, "the items must be a sequence of strings"));
  wxArrayString result;
  for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(sequence.get()); ++i)
    result.Add(to_string(PySequence_Fast_GET_ITEM(sequence.get(), i), what));
  return result;
}

// An index the list has; IndexError otherwise.
unsigned index_in(wxListBox* list, PyObject* n) {
  // A valid index runs from 0 to count minus 1. With 3 items, n=2 is accepted, while n=3 and n=-1
  // raise IndexError.
  long i = to_long(n, "n");
  if (i < 0 || i >= static_cast<long>(list->GetCount())) pyl::raise(PyExc_IndexError, "list box index out of range");
  return static_cast<unsigned>(i);
}

Object list_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig(
      "__init__", {"self", "parent", "id", "pos", "size", "choices", "style", "validator", "name"}, false);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // choices, at a[5], is converted before window_args. A bad item is reported before any shared
  // argument is read.
  wxArrayString choices = strings(a[5], "choice");
  WindowArgs w = window_args(sig, a);
  create_window<wxListBox>(a[0], [&](wxListBox* l) {
    return l->Create(w.parent, w.id, w.pos, w.size, choices, w.style, wxDefaultValidator, w.name);
  });
  return pyl::none();
}

// Seven values for id through name. choices defaults to an empty list, style to 0, validator to
// None, and name to "listBox".
Object list_defaults() {
  return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(), pyl::list({}).get(),
                     pyl::integer(0).get(), Py_None, pyl::bytes("listBox").get()});
}

Object list_set(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "items");
  wxArrayString items = strings(a[1], "item");
  list_box(a[0])->Set(items);
  return pyl::none();
}

Object list_append(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "item");
  // wxListBox::Append returns the position of the new item, passed back as an int.
  return pyl::integer(list_box(a[0])->Append(to_string(a[1], "item")));
}

Object list_clear(const Function& fn, PyObject* args, PyObject* kw) {
  list_box(self_only(fn, args, kw))->Clear();
  return pyl::none();
}

Object list_count(const Function& fn, PyObject* args, PyObject* kw) {
  return pyl::integer(list_box(self_only(fn, args, kw))->GetCount());
}

Object list_string(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "n");
  wxListBox* list = list_box(a[0]);
  // The index is checked first, so an index out of range raises IndexError and never reaches wx.
  return from_string(list->GetString(index_in(list, a[1])));
}

Object list_strings(const Function& fn, PyObject* args, PyObject* kw) {
  wxListBox* list = list_box(self_only(fn, args, kw));
  Object items = pyl::list({});
  // A new Python list gets every string. check_status turns a failed append into a raised error.
  for (const wxString& s : list->GetStrings()) pyl::check_status(PyList_Append(items.get(), from_string(s).get()));
  return items;
}

Object list_selection(const Function& fn, PyObject* args, PyObject* kw) {
  // wx gives wxNOT_FOUND (-1) when nothing is selected.
  return pyl::integer(list_box(self_only(fn, args, kw))->GetSelection());
}

Object list_set_selection(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "n");
  wxListBox* list = list_box(a[0]);
  // wxNOT_FOUND (-1) is allowed through to clear the selection. Any other n must be a valid index.
  // With 3 items, -1 deselects and 5 raises IndexError.
  if (to_long(a[1], "n") == wxNOT_FOUND) {
    list->SetSelection(wxNOT_FOUND);
  } else {
    list->SetSelection(static_cast<int>(index_in(list, a[1])));
  }
  return pyl::none();
}

Object list_string_selection(const Function& fn, PyObject* args, PyObject* kw) {
  // With nothing selected, wx returns an empty string.
  return from_string(list_box(self_only(fn, args, kw))->GetStringSelection());
}

}  // namespace

// Panel derives from the Window class, which define_class must already have made. The defaults
// give style wxTAB_TRAVERSAL.
const ClassDef kPanelClass{"Panel",
                           "Window",
                           {{{"__init__", guarded<panel_init>},
                             [] {
                               return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(),
                                                  pyl::integer(wxTAB_TRAVERSAL).get(), pyl::bytes("panel").get()});
                             }}},
                           {},
                           false};

// Control has no methods of its own. It is the shared base between Window and the other controls,
// so it must be defined before them.
const ClassDef kControlClass{"Control", "Window", {}, {}, false};

const ClassDef kStaticTextClass{
    "StaticText",
    "Control",
    {
        {{"__init__", guarded<static_text_init>},
         [] {
           return pyl::tuple({pyl::integer(wxID_ANY).get(), pyl::text("").get(), default_position(), default_size(),
                              pyl::integer(0).get(), pyl::bytes("staticText").get()});
         }},
        {{"Wrap", guarded<wrap_text>}, nullptr},
    },
    {},
    false};

// __init__ defaults give an empty value, style 0 and the name "text". Every other method takes
// only the defaults its row lists, which here is none.
const ClassDef kTextCtrlClass{"TextCtrl",
                              "Control",
                              {
                                  {{"__init__", guarded<text_init>},
                                   [] { return text_like_defaults(pyl::text("").get(), 0, "text"); }},
                                  {{"GetValue", guarded<get_value>}, nullptr},
                                  {{"SetValue", guarded<set_value>}, nullptr},
                                  {{"ChangeValue", guarded<change_value>}, nullptr},
                                  {{"AppendText", guarded<append_text>}, nullptr},
                                  {{"WriteText", guarded<write_text>}, nullptr},
                                  {{"Clear", guarded<clear>}, nullptr},
                                  {{"IsEmpty", guarded<is_empty>}, nullptr},
                                  {{"SetInsertionPoint", guarded<set_insertion_point>}, nullptr},
                                  {{"SetInsertionPointEnd", guarded<set_insertion_point_end>}, nullptr},
                                  {{"GetInsertionPoint", guarded<get_insertion_point>}, nullptr},
                                  {{"GetLastPosition", guarded<get_last_position>}, nullptr},
                                  {{"SetMaxLength", guarded<set_max_length>}, nullptr},
                                  {{"SelectAll", guarded<select_all>}, nullptr},
                                  {{"IsMultiLine", guarded<is_multi_line>}, nullptr},
                              },
                              {},
                              false};

const ClassDef kButtonClass{"Button",
                            "Control",
                            {
                                {{"__init__", guarded<button_init>},
                                 [] { return text_like_defaults(pyl::text("").get(), 0, "button"); }},
                                {{"SetDefault", guarded<set_default>}, nullptr},
                            },
                            {},
                            false};

// Button must be defined first. The defaults use an empty Bitmap and style wxBU_AUTODRAW. The
// Hover and Selected names are aliases for the current and pressed pictures.
const ClassDef kBitmapButtonClass{
    "BitmapButton",
    "Button",
    {
        {{"__init__", guarded<bitmap_button_init>},
         [] { return text_like_defaults(make_value("Bitmap", wxBitmap()).get(), wxBU_AUTODRAW, "button"); }},
        {{"SetBitmapLabel", guarded<set_picture<State::label>>}, nullptr},
        {{"SetBitmap", guarded<set_picture<State::label>>}, nullptr},
        {{"SetBitmapCurrent", guarded<set_picture<State::current>>}, nullptr},
        {{"SetBitmapHover", guarded<set_picture<State::current>>}, nullptr},
        {{"SetBitmapPressed", guarded<set_picture<State::pressed>>}, nullptr},
        {{"SetBitmapSelected", guarded<set_picture<State::pressed>>}, nullptr},
        {{"SetBitmapFocus", guarded<set_picture<State::focus>>}, nullptr},
        {{"SetBitmapDisabled", guarded<set_picture<State::disabled>>}, nullptr},
        {{"GetBitmapLabel", guarded<get_picture<State::label>>}, nullptr},
        {{"GetBitmap", guarded<get_picture<State::label>>}, nullptr},
        {{"GetBitmapCurrent", guarded<get_picture<State::current>>}, nullptr},
        {{"GetBitmapHover", guarded<get_picture<State::current>>}, nullptr},
        {{"GetBitmapPressed", guarded<get_picture<State::pressed>>}, nullptr},
        {{"GetBitmapSelected", guarded<get_picture<State::pressed>>}, nullptr},
        {{"GetBitmapFocus", guarded<get_picture<State::focus>>}, nullptr},
        {{"GetBitmapDisabled", guarded<get_picture<State::disabled>>}, nullptr},
    },
    {},
    false};

// __init__ takes its defaults from list_defaults. GetString and SetSelection check their index
// through index_in.
const ClassDef kListBoxClass{"ListBox",
                             "Control",
                             {
                                 {{"__init__", guarded<list_init>}, list_defaults},
                                 {{"Set", guarded<list_set>}, nullptr},
                                 {{"Append", guarded<list_append>}, nullptr},
                                 {{"Clear", guarded<list_clear>}, nullptr},
                                 {{"GetCount", guarded<list_count>}, nullptr},
                                 {{"GetString", guarded<list_string>}, nullptr},
                                 {{"GetStrings", guarded<list_strings>}, nullptr},
                                 {{"GetSelection", guarded<list_selection>}, nullptr},
                                 {{"SetSelection", guarded<list_set_selection>}, nullptr},
                                 {{"GetStringSelection", guarded<list_string_selection>}, nullptr},
                             },
                             {},
                             false};

}  // namespace wxpy
