#include "values.h"

#include "toolkit.h"

#include "binding.h"
#include "convert.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "runtime.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

void not_value(PyObject* o, const char* what, const char* cls, int line) {
  if (pyl::is_native(o) && !pyl::handle_of(o)) {
    PyErr_Format(PyExc_RuntimeError, "The C++ part of the %.200s object has not been created: its __init__ has not run",
                 Py_TYPE(o)->tp_name);
    pyl::rethrow(line);
  }
  PyErr_Format(PyExc_TypeError, "%s must be a wx.%s, not %.200s", what, cls, Py_TYPE(o)->tp_name);
  pyl::rethrow(line);
}

wxSize to_size(PyObject* o, const char* what, int line) {
  if (auto* v = pyl::handle_as<Value<wxSize>>(o)) return v->value;
  int w, h;
  if (int_pair(o, w, h, line)) return wxSize(w, h);
  wrong_type(o, what, "a wx.Size or a (width, height) pair of integers", line);
}

wxPoint to_point(PyObject* o, const char* what, int line) {
  if (auto* v = pyl::handle_as<Value<wxPoint>>(o)) return v->value;
  int x, y;
  if (int_pair(o, x, y, line)) return wxPoint(x, y);
  wrong_type(o, what, "a wx.Point or an (x, y) pair of integers", line);
}

const wxBitmap& to_bitmap(PyObject* o, const char* what, int line) {
  return value_of<wxBitmap>(o, what, "Bitmap", line);
}

const wxFont& to_font(PyObject* o, const char* what, int line) { return value_of<wxFont>(o, what, "Font", line); }

wxString to_tip(PyObject* o, const char* what, int line) {
  if (auto* v = pyl::handle_as<Value<wxString>>(o)) return v->value;
  if (PyString_Check(o) || PyUnicode_Check(o)) return to_string(o, what, line);
  wrong_type(o, what, "a wx.ToolTip or a string", line);
}

Object make_size(const wxSize& size, int line) { return make_value("Size", size, line); }
Object make_point(const wxPoint& point, int line) { return make_value("Point", point, line); }

namespace {

// ---- Size and Point: pairs that behave like the tuple of their two values

// Where a pair keeps its two values, and the names its __init__ gives them.
template <class T>
struct PairTraits {
  static const char* const name;
  static const char* const first_name;
  static const char* const second_name;
  static int& first(T& v) { return v.x; }
  static int& second(T& v) { return v.y; }
  static bool from(PyObject* o, T& out) {
    if (auto* v = pyl::handle_as<Value<T>>(o)) return out = v->value, true;
    return int_pair(o, out.x, out.y);
  }
};
template <>
const char* const PairTraits<wxSize>::name = "Size";
template <>
const char* const PairTraits<wxPoint>::name = "Point";
template <>
const char* const PairTraits<wxSize>::first_name = "width";
template <>
const char* const PairTraits<wxSize>::second_name = "height";
template <>
const char* const PairTraits<wxPoint>::first_name = "x";
template <>
const char* const PairTraits<wxPoint>::second_name = "y";

template <class T>
Object pair_tuple(T& v) {
  return pyl::tuple({pyl::integer(PairTraits<T>::first(v)).get(), pyl::integer(PairTraits<T>::second(v)).get()});
}

// Equal to a pair of the same kind or a tuple of the same two integers;
// anything else is left to the other operand.
template <class T>
Object pair_equal(T& mine, PyObject* o, bool equal) {
  T other;
  if (!PairTraits<T>::from(o, other)) return pyl::borrow(Py_NotImplemented);
  return pyl::boolean((mine == other) == equal);
}

// __init__ may run again on a pair and sets it anew; the native part of
// another object (a timer, a window) is never replaced: it may be in use.
template <class T>
void require_pair(PyObject* self, int line = PYL_CALLER_LINE) {
  if (!pyl::is_native(self) || (pyl::handle_of(self) && !pyl::handle_as<Value<T>>(self)))
    not_value(self, "self", PairTraits<T>::name, line);
}

// __init__(self, width=0, height=0) of a Size, (self, x=0, y=0) of a Point.
template <class T>
Object pair_init(const Function&, const pyl::Signature&, const pyl::Arguments& a) {
  using P = PairTraits<T>;
  require_pair<T>(a[0]);
  T pair(to_int(a[1], P::first_name), to_int(a[2], P::second_name));
  pyl::set_handle(a[0], std::make_unique<Value<T>>(pair));
  return pyl::none();
}

// The methods of a pair: the tuple protocol and the classic accessors.
template <class T>
std::vector<Method> pair_methods() {
  using P = PairTraits<T>;
  return {
      // Sets the pair anew (a pair's __init__ may run again).
      hand("__init__", pair_init<T>, {"self", arg(P::first_name) = int(0), arg(P::second_name) = int(0)}),
      def<T>("Get", [](T& v) { return pair_tuple(v); }),
      def<T>("Set",
             [](T& v, int first, int second) {
               P::first(v) = first;
               P::second(v) = second;
             },
             {"first", "second"}),
      def<T>("__len__", [](T&) { return 2; }),
      def<T>("__getitem__", [](T& v, PyObject* index) { return pyl::item(pair_tuple(v).get(), index); }, {"index"}),
      def<T>("__eq__", [](T& v, PyObject* other) { return pair_equal(v, other, true); }, {"other"}),
      def<T>("__ne__", [](T& v, PyObject* other) { return pair_equal(v, other, false); }, {"other"}),
      def<T>("__nonzero__", [](T& v) { return v != T(0, 0); }),
      def<T>("__repr__",
             [](T& v) { return pyl::check(PyString_FromFormat("wx.%s(%d, %d)", P::name, P::first(v), P::second(v))); }),
      def<T>("__str__", [](T& v) { return pyl::check(PyString_FromFormat("(%d, %d)", P::first(v), P::second(v))); }),
  };
}

// A property of a pair: one of its two values.
template <class T, bool First>
Property pair_property(const char* name) {
  using P = PairTraits<T>;
  return {name, def<T>(name, [](T& v) { return First ? P::first(v) : P::second(v); }),
          def<T>(name, [](T& v, int value) { (First ? P::first(v) : P::second(v)) = value; }, {"value"})};
}

std::vector<Method> size_methods() {
  std::vector<Method> methods = pair_methods<wxSize>();
  methods.insert(methods.end(), {
                                    def<wxSize>("GetWidth", &wxSize::GetWidth),
                                    def<wxSize>("GetHeight", &wxSize::GetHeight),
                                    def<wxSize>("SetWidth", &wxSize::SetWidth, {"value"}),
                                    def<wxSize>("SetHeight", &wxSize::SetHeight, {"value"}),
                                });
  return methods;
}

// ---- Font

Object font_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig(
      "__init__", {"self", "pointSize", "family", "style", "weight", "underline", "face", "encoding"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  int size = to_int(a[1], "pointSize");
  auto family = static_cast<wxFontFamily>(to_int(a[2], "family"));
  auto style = static_cast<wxFontStyle>(to_int(a[3], "style"));
  // wx.BOLD and the like, as the classic constructor took them.
  auto weight = static_cast<wxFontWeight>(wxFontBase::ConvertFromLegacyWeightIfNecessary(to_int(a[4], "weight")));
  bool underline = pyl::truth(a[5]);
  wxString face = to_string(a[6], "face");
  auto encoding = static_cast<wxFontEncoding>(to_int(a[7], "encoding"));
  require_app();
  wxFont font(size, family, style, weight, underline, face, encoding);
  pyl::set_handle(a[0], std::make_unique<Value<wxFont>>(font));
  return pyl::none();
}

Object font_defaults() {
  return pyl::tuple({Py_False, pyl::text("").get(), pyl::integer(wxFONTENCODING_DEFAULT).get()});
}

// wx.BOLD and the like, as the classic font took them.
void set_weight(wxFont& font, int weight) {
  font.SetWeight(static_cast<wxFontWeight>(wxFontBase::ConvertFromLegacyWeightIfNecessary(weight)));
}

// ---- Bitmap

// A file that cannot be read gives an invalid bitmap, as in the classic
// toolkit, without the toolkit's error box.
Object bitmap_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "name", "type"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  wxString name = to_string(a[1], "name");
  auto type = static_cast<wxBitmapType>(to_int(a[2], "type"));
  require_app();
  wxBitmap bitmap;
  if (!name.empty()) {
    wxLogNull quiet;
    if (!bitmap.LoadFile(name, type)) bitmap = wxBitmap();
  }
  pyl::set_handle(a[0], std::make_unique<Value<wxBitmap>>(bitmap));
  return pyl::none();
}

// An invalid bitmap measures -1, as the classic one did, rather than
// failing a toolkit assertion.
int bitmap_width(const wxBitmap& b) { return b.IsOk() ? b.GetWidth() : -1; }
int bitmap_height(const wxBitmap& b) { return b.IsOk() ? b.GetHeight() : -1; }
int bitmap_depth(const wxBitmap& b) { return b.IsOk() ? b.GetDepth() : -1; }
bool save_bitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type) { return bitmap.SaveFile(name, type); }
wxSize bitmap_size(const wxBitmap& b) { return b.IsOk() ? b.GetSize() : wxSize(-1, -1); }

// ---- ToolTip: its text; a window makes its own toolkit tip from it

Object tooltip_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "tip"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  pyl::set_handle(a[0], std::make_unique<Value<wxString>>(to_string(a[1], "tip")));
  return pyl::none();
}

}  // namespace

const ClassDef kSizeClass{"Size",
                          nullptr,
                          size_methods(),
                          {pair_property<wxSize, true>("width"), pair_property<wxSize, false>("height"),
                           pair_property<wxSize, true>("x"), pair_property<wxSize, false>("y")},
                          Hashing::Unhashable};

const ClassDef kPointClass{"Point",
                           nullptr,
                           pair_methods<wxPoint>(),
                           {pair_property<wxPoint, true>("x"), pair_property<wxPoint, false>("y")},
                           Hashing::Unhashable};

const ClassDef kFontClass{"Font",
                          nullptr,
                          {
                              // Takes the classic weights (wx.BOLD ...).
                              {{"__init__", guarded<font_init>}, font_defaults},
                              def<wxFont>("IsOk", &wxFont::IsOk),
                              def<wxFont>("Ok", &wxFont::IsOk),
                              def<wxFont>("GetPointSize", &wxFont::GetPointSize),
                              def<wxFont>("GetFamily", &wxFont::GetFamily),
                              def<wxFont>("GetStyle", &wxFont::GetStyle),
                              def<wxFont>("GetWeight", &wxFont::GetWeight),
                              def<wxFont>("GetUnderlined", &wxFont::GetUnderlined),
                              def<wxFont>("GetFaceName", &wxFont::GetFaceName),
                              def<wxFont>("SetPointSize", &wxFont::SetPointSize, {"pointSize"}),
                              def<wxFont>("SetWeight", set_weight, {"weight"}),
                          },
                          {},
                          Hashing::ByIdentity};

const ClassDef kBitmapClass{"Bitmap",
                            nullptr,
                            {
                                // Loads the file, quietly: a missing one gives an invalid bitmap.
                                {{"__init__", guarded<bitmap_init>},
                                 [] { return pyl::tuple({pyl::integer(wxBITMAP_TYPE_ANY).get()}); }},
                                def<wxBitmap>("IsOk", &wxBitmap::IsOk),
                                def<wxBitmap>("Ok", &wxBitmap::IsOk),
                                def<wxBitmap>("GetWidth", bitmap_width),
                                def<wxBitmap>("GetHeight", bitmap_height),
                                def<wxBitmap>("GetSize", bitmap_size),
                                def<wxBitmap>("GetDepth", bitmap_depth),
                                def<wxBitmap>("SaveFile", save_bitmap, {"name", "type"}),
                            },
                            {},
                            Hashing::ByIdentity};

// A wx.ToolTip is the text of a tip: a window makes its own toolkit tip of it.
const ClassDef kToolTipClass{"ToolTip",
                             nullptr,
                             {
                                 // Only a text: no toolkit object.
                                 {{"__init__", tooltip_init}, nullptr},
                                 def<wxString>("GetTip", [](wxString& tip) { return tip; }),
                                 def<wxString>("SetTip", [](wxString& tip, const wxString& text) { tip = text; }, {"tip"}),
                             },
                             {},
                             Hashing::ByIdentity};

void define_value_constants(pyl::Module& m) {
  m.bind(pyl::intern("DefaultSize"), make_size(wxDefaultSize).get());
  m.bind(pyl::intern("DefaultPosition"), make_point(wxDefaultPosition).get());
  m.bind(pyl::intern("NullBitmap"), make_value("Bitmap", wxBitmap()).get());
  m.bind(pyl::intern("EmptyString"), pyl::text("").get());
}

}  // namespace wxpy
