// wx.Sizer and wx.BoxSizer. A sizer belongs to its Python object until it
// is put in a window or in another sizer; from then on it belongs to the
// toolkit and keeps its Python object alive until the toolkit deletes it
// (with its window or its containing sizer).
#pragma once
#include "pyl/python.h"

#include "classes.h"
#include "pyl/function.h"
#include "typed.h"

class wxSizer;

namespace wxpy {

extern const ClassDef kSizerClass, kBoxSizerClass;

// Window.SetSizer(sizer, deleteOld=True): the sizer belongs to the window.
pyl::Object set_sizer(const pyl::Function& fn, PyObject* args, PyObject* kw);

}  // namespace wxpy

namespace wxpy::pyl {

// A sizer as a result: its Python object, None for a sizer not made here.
template <>
struct Caster<wxSizer*> {
  static Object cast(wxSizer* sizer, int line);
};

}  // namespace wxpy::pyl
