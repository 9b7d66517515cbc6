#include "sizers.h"

#include "toolkit.h"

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

struct SizerHandle;

// Every sizer of the module: it tells its Python object when it goes.
class PyBoxSizer : public wxBoxSizer {
 public:
  explicit PyBoxSizer(int orient) : wxBoxSizer(orient) {}
  ~PyBoxSizer() override;

  SizerHandle* handle = nullptr;     // the Python object's, while it exists
  Object keep;                       // the Python object, while the toolkit owns the sizer
  PyBoxSizer* container = nullptr;   // the sizer this one is in
};

struct SizerHandle : pyl::Handle {
  PyBoxSizer* sizer = nullptr;  // nullptr once the toolkit has deleted it
  bool owned = true;            // the Python object owns the sizer

  ~SizerHandle() override {
    if (!sizer) return;
    sizer->handle = nullptr;
    if (owned) delete sizer;
  }
};

PyBoxSizer::~PyBoxSizer() {
  if (handle) handle->sizer = nullptr;
  Object last = std::move(keep);  // may be the last reference: nothing of ours is used after
}

// The toolkit takes the sizer of `wrapper` over.
void adopt(SizerHandle& handle, PyObject* wrapper) {
  handle.owned = false;
  handle.sizer->keep = pyl::borrow(wrapper);
}

// The toolkit lets go of the sizer without deleting it.
void give_back(PyBoxSizer* sizer) {
  if (!sizer->handle) return;
  sizer->handle->owned = true;
  sizer->container = nullptr;
  Object last = std::move(sizer->keep);
}

SizerHandle& handle_of_sizer(PyObject* o, const char* what, int line = PYL_CALLER_LINE) {
  auto* handle = pyl::handle_as<SizerHandle>(o);
  if (!handle) {
    if (pyl::is_native(o) && !pyl::handle_of(o)) not_created(o, line);
    wrong_type(o, what, "a wx.Sizer", line);
  }
  if (!handle->sizer) deleted(o, line);
  return *handle;
}

PyBoxSizer* sizer_of(PyObject* self, int line = PYL_CALLER_LINE) { return handle_of_sizer(self, "self", line).sizer; }

}  // namespace

}  // namespace wxpy

namespace wxpy::pyl {

// Self of a typed row of a sizer: every sizer of the module is a PyBoxSizer.
template <>
struct Self<wxpy::PyBoxSizer> {
  static wxpy::PyBoxSizer& get(PyObject* self, const Function&, int line) { return *wxpy::sizer_of(self, line); }
};

}  // namespace wxpy::pyl

namespace wxpy {

namespace {

Object wrapper_of(wxSizer* sizer) {
  auto* ours = dynamic_cast<PyBoxSizer*>(sizer);
  return ours && ours->keep ? ours->keep : pyl::none();
}

[[noreturn]] void refuse(const char* message, int line = PYL_CALLER_LINE) {
  pyl::raise(errors().assertion, message, line);
}

Object box_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "orient"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  int orient = to_int(a[1], "orient");
  if (orient != wxHORIZONTAL && orient != wxVERTICAL)
    pyl::raise(PyExc_ValueError, "orient must be wx.HORIZONTAL or wx.VERTICAL");
  auto handle = std::make_unique<SizerHandle>();
  handle->sizer = new PyBoxSizer(orient);
  handle->sizer->handle = handle.get();
  pyl::set_handle(a[0], std::move(handle));
  return pyl::none();
}

// Add(item, proportion=0, flag=0, border=0, userData=None): item is a
// window, a sizer, or a spacer given as a wx.Size or a (width, height) pair.
Object add(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Add", {"self", "item", "proportion", "flag", "border", "userData"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  PyBoxSizer* sizer = sizer_of(a[0]);
  int proportion = to_int(a[2], "proportion"), flag = to_int(a[3], "flag"), border = to_int(a[4], "border");
  if (a[5] != Py_None) pyl::raise(PyExc_TypeError, "userData is not supported");
  PyObject* item = a[1];
  if (pyl::handle_as<SizerHandle>(item)) {
    SizerHandle& child = handle_of_sizer(item, "item");
    if (!child.owned) refuse("the sizer is already in a window or in another sizer");
    for (PyBoxSizer* s = sizer; s; s = s->container)
      if (s == child.sizer) refuse("a sizer cannot be put inside itself");
    sizer->Add(child.sizer, proportion, flag, border);
    child.sizer->container = sizer;
    adopt(child, item);
  } else if (pyl::handle_as<Target>(item) || (pyl::is_native(item) && !pyl::handle_of(item))) {
    wxWindow* window = native<wxWindow>(item, "a wx.Window");
    if (window->IsTopLevel()) refuse("a top-level window cannot be put in a sizer");
    if (window->GetContainingSizer()) refuse("Adding a window already in a sizer, detach it first!");
    sizer->Add(window, proportion, flag, border);
  } else {
    int width, height;
    if (auto* size = pyl::handle_as<Value<wxSize>>(item)) {
      width = size->value.x;
      height = size->value.y;
    } else if (!int_pair(item, width, height)) {
      wrong_type(item, "item", "a wx.Window, a wx.Sizer, a wx.Size or a (width, height) pair");
    }
    sizer->Add(width, height, proportion, flag, border);
  }
  return pyl::none();
}

Object add_defaults() {
  return pyl::tuple({pyl::integer(0).get(), pyl::integer(0).get(), pyl::integer(0).get(), Py_None});
}

}  // namespace

Object set_sizer(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("SetSizer", {"self", "sizer", "deleteOld"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  bool delete_old = pyl::truth(a[2]);
  wxWindow* window = native<wxWindow>(a[0]);
  SizerHandle* handle = a[1] == Py_None ? nullptr : &handle_of_sizer(a[1], "sizer");
  if (handle && handle->sizer == window->GetSizer()) return pyl::none();
  if (handle && !handle->owned) refuse("the sizer is already in a window or in another sizer");
  auto* old = dynamic_cast<PyBoxSizer*>(window->GetSizer());
  window->SetSizer(handle ? handle->sizer : nullptr, delete_old);
  if (handle) adopt(*handle, a[1]);
  if (old && !delete_old) give_back(old);
  return pyl::none();
}


using Box = PyBoxSizer;

const ClassDef kSizerClass{
    "Sizer",
    "Object",
    {
        // What the sizer holds belongs to it from now on.
        {{"Add", guarded<add>}, add_defaults},
        def<Box>("AddSpacer", [](Box& s, int size) { s.AddSpacer(size); }, {"size"}),
        def<Box>("AddStretchSpacer", [](Box& s, int prop) { s.AddStretchSpacer(prop); }, {arg("prop") = 1}),
        def<Box>("Layout", &Box::Layout),
        def<Box>("Fit", &Box::Fit, {"window"}),
        def<Box>("GetItemCount", &Box::GetItemCount),
        def<Box>("GetMinSize", &Box::GetMinSize),
        def<Box>("GetSize", &Box::GetSize),
        def<Box>("GetPosition", &Box::GetPosition),
        def<Box>("GetContainingWindow", &Box::GetContainingWindow),
    },
    {},
    Hashing::ByIdentity};

const ClassDef kBoxSizerClass{"BoxSizer",
                              "Sizer",
                              {
                                  // The sizer belongs to its Python object until it is put somewhere.
                                  {{"__init__", guarded<box_init>},
                                   [] { return pyl::tuple({pyl::integer(wxHORIZONTAL).get()}); }},
                                  def<Box>("GetOrientation", &Box::GetOrientation),
                              },
                              {},
                              Hashing::ByIdentity};

}  // namespace wxpy

namespace wxpy::pyl {

Object Caster<wxSizer*>::cast(wxSizer* sizer, int) { return wxpy::wrapper_of(sizer); }

}  // namespace wxpy::pyl
