#include "drawing.h"

#include "toolkit.h"

#include <memory>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#if defined(__WXGTK3__)
#include <dlfcn.h>

#include <wx/graphics.h>
#endif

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

// A device context is no window: its instance owns it through this handle.
struct DCHandle : pyl::Handle {
  explicit DCHandle(std::unique_ptr<wxDC> dc) : dc(std::move(dc)) {}
  std::unique_ptr<wxDC> dc;
};

}  // namespace

}  // namespace wxpy

namespace wxpy::pyl {

template <>
struct Self<wxDC> {
  static wxDC& get(PyObject* self, const Function&, int line) {
    return *wxpy::handle_for<wxpy::DCHandle>(self, "a wx.DC", line).dc;
  }
};

template <>
struct Self<wxMemoryDC> {
  static wxMemoryDC& get(PyObject* self, const Function&, int line) {
    auto* memory = dynamic_cast<wxMemoryDC*>(wxpy::handle_for<wxpy::DCHandle>(self, "a wx.MemoryDC", line).dc.get());
    if (!memory) wxpy::not_a(self, "a wx.MemoryDC", line);
    return *memory;
  }
};

}  // namespace wxpy::pyl

namespace wxpy {

namespace {

Object screen_init(const Function& fn, PyObject* args, PyObject* kw) {
  PyObject* self = self_only(fn, args, kw);
  require_uncreated(self);
  require_app();
  pyl::set_handle(self, std::make_unique<DCHandle>(std::make_unique<wxScreenDC>()));
  return pyl::none();
}

// MemoryDC(bitmap=NullBitmap): drawing lands in the bitmap selected, the
// instance's own one (a wx.Bitmap's toolkit value is shared until drawn on).
Object memory_init(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Arguments a = one_argument(fn, args, kw, "bitmap");
  require_uncreated(a[0]);
  wxBitmap& bitmap = value_of<wxBitmap>(a[1], "bitmap", "Bitmap");
  require_app();
  auto memory = std::make_unique<wxMemoryDC>();
  if (bitmap.IsOk()) memory->SelectObject(bitmap);
  pyl::set_handle(a[0], std::make_unique<DCHandle>(std::move(memory)));
  return pyl::none();
}

Object null_bitmap() { return pyl::tuple({make_value("Bitmap", wxBitmap()).get()}); }

void select_object(wxMemoryDC& dc, PyObject* bitmap) { dc.SelectObject(value_of<wxBitmap>(bitmap, "bitmap", "Bitmap")); }

// GTK 3 reads the screen through the one cairo surface it keeps of the root
// window, and cairo keeps what it read of a surface until told that it has
// changed: without this, every picture after the first shows the screen as
// the first found it. cairo is GTK's, already loaded; its headers are not
// the toolkit's, hence the look-up.
void refresh_screen(wxDC& source) {
#if defined(__WXGTK3__)
  if (!dynamic_cast<wxScreenDC*>(&source)) return;
  using Target = void* (*)(void*);
  using MarkDirty = void (*)(void*);
  static const auto target = reinterpret_cast<Target>(dlsym(RTLD_DEFAULT, "cairo_get_target"));
  static const auto mark_dirty = reinterpret_cast<MarkDirty>(dlsym(RTLD_DEFAULT, "cairo_surface_mark_dirty"));
  wxGraphicsContext* context = source.GetGraphicsContext();
  if (!target || !mark_dirty || !context || !context->GetNativeContext()) return;
  mark_dirty(target(context->GetNativeContext()));
#else
  (void)source;
#endif
}

bool blit(wxDC& dc, int xdest, int ydest, int width, int height, PyObject* source, int xsrc, int ysrc,
          wxRasterOperationMode rop, bool useMask, int xsrcMask, int ysrcMask) {
  wxDC& from = *handle_for<DCHandle>(source, "a wx.DC").dc;
  refresh_screen(from);
  return dc.Blit(xdest, ydest, width, height, &from, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
}

// EmptyBitmap(width, height, depth=-1): a bitmap to draw into.
Object empty_bitmap(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("EmptyBitmap", {"width", "height", "depth"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  int width = to_int(a[0], "width"), height = to_int(a[1], "height"), depth = to_int(a[2], "depth");
  require_app();
  return make_value("Bitmap", wxBitmap(width, height, depth));
}

}  // namespace

const ClassDef kDCClass{"DC",
                        "Object",
                        {
                            // Made through ScreenDC or MemoryDC only.
                            def<wxDC>("Blit", blit,
                                      {"xdest", "ydest", "width", "height", "source", "xsrc", "ysrc",
                                       arg("rop") = wxCOPY, arg("useMask") = false, arg("xsrcMask") = -1,
                                       arg("ysrcMask") = -1}),
                            def<wxDC>("GetSize", overload<>(&wxDC::GetSize)),
                            def<wxDC>("IsOk", &wxDC::IsOk),
                            def<wxDC>("Ok", &wxDC::IsOk),
                        },
                        {},
                        Hashing::ByIdentity};

const ClassDef kScreenDCClass{"ScreenDC", "DC", {{{"__init__", guarded<screen_init>}, nullptr}}, {}, Hashing::ByIdentity};

const ClassDef kMemoryDCClass{"MemoryDC",
                              "DC",
                              {
                                  {{"__init__", guarded<memory_init>}, null_bitmap},
                                  def<wxMemoryDC>("SelectObject", select_object, {"bitmap"}),
                              },
                              {},
                              Hashing::ByIdentity};

const std::vector<Method> kDrawingFunctions{
    {{"EmptyBitmap", guarded<empty_bitmap>}, [] { return pyl::tuple({pyl::integer(-1).get()}); }},
};

}  // namespace wxpy
