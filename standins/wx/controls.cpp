/*
 * Defines the Python classes for child windows as ClassDef tables, each naming its base class,
 * methods, hashing mode and toolkit type test. Every __init__ is wrapped in guarded and paired
 * with a function that returns the defaults for the parameters after parent, in the constructor's
 * order, so parent is always required. Panel, StaticText and the button and text classes build
 * their windows through plain_init or labelled_init; ListBox uses list_init, which converts the
 * choices before create_window runs. Most methods map a Python name straight to a wx member
 * function; ListBox's index methods are wrapped to raise IndexError.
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
  // Seven items in constructor order, the validator slot holding None; pos and size come from
  // default_position and default_size.
  return pyl::tuple({pyl::integer(wxID_ANY).get(), third, default_position(), default_size(),
                     pyl::integer(style).get(), Py_None, pyl::bytes(name).get()});
}

// The names of the constructors' third parameters.
constexpr char kLabel[] = "label";
// Named arrays rather than literals because a string literal cannot be a template argument;
// labelled_init receives these as the third parameter's name.
constexpr char kValue[] = "value";
constexpr char kBitmap[] = "bitmap";

// ---- ListBox

// An index the list has; IndexError otherwise.
unsigned index_in(const wxListBox& list, long n) {
  // The count is cast to long so a negative n is compared as signed and rejected; there is no
  // counting from the end, so -1 raises here.
  if (n < 0 || n >= static_cast<long>(list.GetCount())) pyl::raise(PyExc_IndexError, "list box index out of range");
  return static_cast<unsigned>(n);
}

// The classic list box raised IndexError for an index it has not.
wxString list_string(wxListBox& list, long n) { return list.GetString(index_in(list, n)); }

void list_set_selection(wxListBox& list, long n) {
  // wxNOT_FOUND (-1) is passed through to clear the selection; every other index is range-checked,
  // so -2 or GetCount() raises IndexError.
  list.SetSelection(n == wxNOT_FOUND ? wxNOT_FOUND : static_cast<int>(index_in(list, n)));
}

Object list_init(const Function& fn, PyObject* args, PyObject* kw) {
  // Defaults come from list_defaults, which gives all seven parameters after parent.
  static const pyl::Signature sig(
      "__init__", {"self", "parent", "id", "pos", "size", "choices", "style", "validator", "name"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // Converted first, so a non-string choice raises, named "choice", before any toolkit window
  // exists.
  wxArrayString choices = to_strings(a[5], "choice");
  WindowArgs w = window_args(sig, a);
  // The lambda returns Create's result to create_window.
  create_window<wxListBox>(a[0], [&](wxListBox* l) {
    return l->Create(w.parent, w.id, w.pos, w.size, choices, w.style, wxDefaultValidator, w.name);
  });
  return pyl::none();
}

Object list_defaults() {
  // choices defaults to an empty list, so a list box may start with no items.
  return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(), pyl::list({}).get(),
                     pyl::integer(0).get(), Py_None, pyl::bytes("listBox").get()});
}

}  // namespace

// Panel takes no label and no validator: its five defaults are id, pos, size, style
// (TAB_TRAVERSAL) and name.
const ClassDef kPanelClass{"Panel",
                           "Window",
                           // Makes the toolkit's window for its Python object.
                           {{{"__init__", guarded<plain_init<wxPanel>>},
                             [] {
                               return pyl::tuple({pyl::integer(wxID_ANY).get(), default_position(), default_size(),
                                                  pyl::integer(wxTAB_TRAVERSAL).get(), pyl::bytes("panel").get()});
                             }}},
                           {},
                           Hashing::ByIdentity, is_a<wxPanel>};

// Adds no methods of its own; the controls below name it as their base.
const ClassDef kControlClass{"Control", "Window", {}, {}, Hashing::ByIdentity, is_a<wxControl>};

// Uses Validated::No, and its six defaults have no validator entry, unlike the classes below that
// use Validated::Yes with text_like_defaults.
const ClassDef kStaticTextClass{
    "StaticText",
    "Control",
    {
        // Makes the toolkit's window for its Python object.
        {{"__init__", guarded<labelled_init<wxStaticText, wxString, kLabel, Validated::No>>},
         [] {
           // The label defaults to an empty unicode string, while name is a byte string.
           return pyl::tuple({pyl::integer(wxID_ANY).get(), pyl::text("").get(), default_position(), default_size(),
                              pyl::integer(0).get(), pyl::bytes("staticText").get()});
         }},
        def<wxStaticText>("Wrap", &wxStaticText::Wrap, {"width"}),
    },
    {},
    Hashing::ByIdentity, is_a<wxStaticText>};

using Text = wxTextCtrl;

// Each row binds a Python name to the wxTextCtrl member of the same name.
const ClassDef kTextCtrlClass{"TextCtrl",
                              "Control",
                              {
                                  // Makes the toolkit's window for its Python object.
                                  {{"__init__", guarded<labelled_init<wxTextCtrl, wxString, kValue, Validated::Yes>>},
                                   [] { return text_like_defaults(pyl::text("").get(), 0, "text"); }},
                                  def<Text>("GetValue", &Text::GetValue),
                                  def<Text>("SetValue", &Text::SetValue, {"value"}),
                                  def<Text>("ChangeValue", &Text::ChangeValue, {"value"}),
                                  def<Text>("AppendText", &Text::AppendText, {"text"}),
                                  def<Text>("WriteText", &Text::WriteText, {"text"}),
                                  def<Text>("Clear", &Text::Clear),
                                  def<Text>("IsEmpty", &Text::IsEmpty),
                                  def<Text>("SetInsertionPoint", &Text::SetInsertionPoint, {"pos"}),
                                  def<Text>("SetInsertionPointEnd", &Text::SetInsertionPointEnd),
                                  def<Text>("GetInsertionPoint", &Text::GetInsertionPoint),
                                  def<Text>("GetLastPosition", &Text::GetLastPosition),
                                  def<Text>("SetMaxLength", &Text::SetMaxLength, {"len"}),
                                  def<Text>("SelectAll", &Text::SelectAll),
                                  def<Text>("IsMultiLine", &Text::IsMultiLine),
                              },
                              {},
                              Hashing::ByIdentity, is_a<wxTextCtrl>};

const ClassDef kButtonClass{"Button",
                            "Control",
                            {
                                // Makes the toolkit's window for its Python object.
                                {{"__init__", guarded<labelled_init<wxButton, wxString, kLabel, Validated::Yes>>},
                                 [] { return text_like_defaults(pyl::text("").get(), 0, "button"); }},
                                // The classic one gave nothing back.
                                def<wxButton>("SetDefault", [](wxButton& b) { b.SetDefault(); }),
                            },
                            {},
                            Hashing::ByIdentity, is_a<wxButton>};

using Picture = wxBitmapButton;

// The default bitmap is a new null Bitmap value made each time the defaults are built, and the
// default style is BU_AUTODRAW.
const ClassDef kBitmapButtonClass{
    "BitmapButton",
    "Button",
    {
        // Makes the toolkit's window for its Python object.
        {{"__init__", guarded<labelled_init<wxBitmapButton, wxBitmap, kBitmap, Validated::Yes>>},
         [] { return text_like_defaults(make_value("Bitmap", wxBitmap()).get(), wxBU_AUTODRAW, "button"); }},
        def<Picture>("SetBitmapLabel", &Picture::SetBitmapLabel, {"bitmap"}),
        def<Picture>("SetBitmap", &Picture::SetBitmapLabel, {"bitmap"}),
        def<Picture>("SetBitmapCurrent", &Picture::SetBitmapCurrent, {"bitmap"}),
        def<Picture>("SetBitmapHover", &Picture::SetBitmapCurrent, {"bitmap"}),
        def<Picture>("SetBitmapPressed", &Picture::SetBitmapPressed, {"bitmap"}),
        def<Picture>("SetBitmapSelected", &Picture::SetBitmapPressed, {"bitmap"}),
        def<Picture>("SetBitmapFocus", &Picture::SetBitmapFocus, {"bitmap"}),
        def<Picture>("SetBitmapDisabled", &Picture::SetBitmapDisabled, {"bitmap"}),
        def<Picture>("GetBitmapLabel", &Picture::GetBitmapLabel),
        def<Picture>("GetBitmap", &Picture::GetBitmapLabel),
        def<Picture>("GetBitmapCurrent", &Picture::GetBitmapCurrent),
        def<Picture>("GetBitmapHover", &Picture::GetBitmapCurrent),
        def<Picture>("GetBitmapPressed", &Picture::GetBitmapPressed),
        def<Picture>("GetBitmapSelected", &Picture::GetBitmapPressed),
        def<Picture>("GetBitmapFocus", &Picture::GetBitmapFocus),
        def<Picture>("GetBitmapDisabled", &Picture::GetBitmapDisabled),
    },
    {},
    Hashing::ByIdentity, is_a<wxBitmapButton>};

using List = wxListBox;

// overload<...> picks which wxListBox Set and Append overload is bound, taking a string array and
// a single string.
const ClassDef kListBoxClass{"ListBox",
                             "Control",
                             {
                                 // Makes the toolkit's window for its Python object.
                                 {{"__init__", guarded<list_init>}, list_defaults},
                                 def<List>("Set", overload<const wxArrayString&>(&List::Set), {"items"}),
                                 def<List>("Append", overload<const wxString&>(&List::Append), {"item"}),
                                 def<List>("Clear", &List::Clear),
                                 def<List>("GetCount", &List::GetCount),
                                 def<List>("GetString", list_string, {"n"}),
                                 def<List>("GetStrings", &List::GetStrings),
                                 def<List>("GetSelection", &List::GetSelection),
                                 def<List>("SetSelection", list_set_selection, {"n"}),
                                 def<List>("GetStringSelection", &List::GetStringSelection),
                             },
                             {},
                             Hashing::ByIdentity, is_a<wxListBox>};

}  // namespace wxpy
