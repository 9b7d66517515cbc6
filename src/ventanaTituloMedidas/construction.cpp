// The window's constructor and its controls.
#include "dialog.h"
#include "shared.h"
#include "pyl/frame.h"
#include "pyl/signature.h"

namespace ventana {

using pyl::Object;
using pyl::attr;
using pyl::call;
using pyl::set_attr;

namespace {


// The helpers below add no traceback entry: the method that calls one adds
// its own at that line (PYL_TRY).

// wx.A | wx.B | ..., read and combined left to right.
Object flags(const pyl::Function& fn, std::initializer_list<PyObject*> names) {
  // Starts empty, so the first name is taken as read and each later one is ORed onto the running
  // value; for {EXPAND, RIGHT} this gives wx.EXPAND, then wx.EXPAND | wx.RIGHT.
  Object combined;
  for (PyObject* name : names) {
    PYL_LET_PASS(flag, wx(fn, name));
    combined = combined ? pyl::bit_or(combined.get(), flag.get()) : flag;
    // A failed bit_or is passed up before the next name is read.
    PYL_PASS(combined);
  }
  return combined;
}

// (w, h): a spacer for a sizer.
Object pair(long w, long h) {
  // Builds the two integers in order; if either fails, the failure is passed up and no tuple is
  // made.
  PYL_LET_PASS(first, pyl::integer(w));
  PYL_LET_PASS(second, pyl::integer(h));
  return pyl::tuple({first.get(), second.get()});
}

// sizer.Add, read before the item and the keywords are evaluated, as Python
// reads a callee before its arguments. The keywords given are those that
// differ from the toolkit's defaults.
Object adder(PyObject* sizer) { return attr(sizer, PYL_NAME("Add")); }

// self.<attribute> = wx.Bitmap(os.path.join(DirectorioImagenes, <file>))
bool load_picture(const pyl::Function& fn, PyObject* self, PyObject* attribute, const char* file) {
  // The steps follow Python's order for the expression: wx.Bitmap, then os.path.join, then the
  // folder and the file name, then the join call and the Bitmap call. The first failure returns
  // false with nothing assigned.
  PYL_LET_PASS(bitmap, wx(fn, PYL_NAME("Bitmap")));
  PYL_LET_PASS(os_path, attr(global(fn, PYL_NAME("os")).get(), PYL_NAME("path")));
  PYL_LET_PASS(join, attr(os_path.get(), PYL_NAME("join")));
  PYL_LET_PASS(folder, global(fn, PYL_NAME("DirectorioImagenes")));
  PYL_LET_PASS(name, pyl::bytes(file));
  PYL_LET_PASS(path, call(join.get(), {folder.get(), name.get()}));
  PYL_LET_PASS(picture, call(bitmap.get(), {path.get()}));
  return set_attr(self, attribute, picture.get());
}

// A picture button: self.<attribute> = MiBitmapButton(self, id=-1,
// bitmap=self.<picture>, bitmapOver=self.<hover>, size=self.<picture>.GetSize()),
// its tooltip, and its handler bound on the button itself.
struct Button {
  // Every member except tooltip names an attribute of the window; tooltip is the caption text,
  // which is translated when the button is made.
  const char* attribute;
  const char* picture;
  const char* hover;
  const char* tooltip;
  const char* handler;
};

// Both pictures of a button must already be loaded on the window, because make_button reads them
// by name; init_ctrls loads them first.
const Button kAceptar = {"buttonAceptar", "imagenButtonAceptar", "imagenButtonAceptarOver", u8"Aceptar", "OnAceptar"};
const Button kCancelar = {"buttonCancelar", "imagenButtonCancelar", "imagenButtonCancelarOver", u8"Cancelar", "OnCancelar"};

bool make_button(const pyl::Function& fn, PyObject* self, const Button& b, PyObject* tooltip_text) {
  PYL_LET_PASS(button_class, global(fn, PYL_NAME("MiBitmapButton")));
  PYL_LET_PASS(minus_one, pyl::integer(-1));
  PYL_LET_PASS(picture_name, pyl::intern(b.picture));
  PYL_LET_PASS(picture, attr(self, picture_name.get()));
  PYL_LET_PASS(hover, attr(self, pyl::intern(b.hover).get()));
  // self.<picture> is read a second time for GetSize, as the source expression does, instead of
  // reusing the value read above.
  PYL_LET_PASS(picture_again, attr(self, picture_name.get()));
  PYL_LET_PASS(get_size, attr(picture_again.get(), PYL_NAME("GetSize")));
  PYL_LET_PASS(size, call(get_size.get()));
  PYL_LET_PASS(made, call(button_class.get(), {self},
                          {{PYL_NAME("id"), minus_one.get()},
                           {PYL_NAME("bitmap"), picture.get()},
                           {PYL_NAME("bitmapOver"), hover.get()},
                           {PYL_NAME("size"), size.get()}}));
  PYL_LET_PASS(attribute, pyl::intern(b.attribute));
  PYL_PASS(set_attr(self, attribute.get(), made.get()));

  // The new button is read back from self instead of being taken from `made` before its tooltip is
  // set; the same happens again for Bind below.
  PYL_LET_PASS(button, attr(self, attribute.get()));
  PYL_LET_PASS(set_tooltip, attr(button.get(), PYL_NAME("SetToolTip")));
  PYL_LET_PASS(tooltip_class, wx(fn, PYL_NAME("ToolTip")));
  // The caption goes through translated before wx.ToolTip is built from it.
  PYL_LET_PASS(tooltip_label, translated(fn, tooltip_text));
  PYL_LET_PASS(tooltip, call(tooltip_class.get(), {tooltip_label.get()}));
  PYL_PASS(call(set_tooltip.get(), {tooltip.get()}));

  PYL_PASS(button = attr(self, attribute.get()));
  PYL_LET_PASS(bind, attr(button.get(), PYL_NAME("Bind")));
  PYL_LET_PASS(event, wx(fn, PYL_NAME("EVT_BUTTON")));
  PYL_LET_PASS(handler, attr(self, pyl::intern(b.handler).get()));
  // Only the result of the Bind call decides the return value; a failure there gives false.
  return !pyl::failed(call(bind.get(), {event.get(), handler.get()}));
}

// self.<control>.<method>(args...)
bool on_control(PyObject* self, PyObject* control, PyObject* method, pyl::Args args = {}) {
  PYL_LET_PASS(target, attr(self, control));
  PYL_LET_PASS(bound, attr(target.get(), method));
  return !pyl::failed(call(bound.get(), args));
}

// def __init__(self, parent, listadoObjetos, ...): its frames show the line
// of its first statement.
constexpr int kInitLine = __LINE__ + 4;
Object init(const pyl::Function& fn, PyObject* const* a) {
  // All six arguments after self are stored on self before MiFrame.__init__ runs, so _init_ctrls
  // and the handlers can read them.
  PyObject* self = a[0];
  PyObject* parent = a[1];
  PYL_TRY(set_attr(self, PYL_NAME("listadoObjetos"), a[2]));
  PYL_TRY(set_attr(self, PYL_NAME("conjuntoOAlternativa"), a[3]));
  PYL_TRY(set_attr(self, PYL_NAME("parent"), parent));
  PYL_TRY(set_attr(self, PYL_NAME("nombre"), a[4]));
  PYL_TRY(set_attr(self, PYL_NAME("esProyecto"), a[5]));
  PYL_TRY(set_attr(self, PYL_NAME("aplicandoProyecto"), a[6]));

  // The title is chosen by the truth of alternative_mode: one caption for an alternative, another
  // for a set of improvement measures.
  PYL_LET(alternative, alternative_mode(fn));
  Object title;
  if (alternative)
    PYL_TRY(title = translated(fn, PYL_TEXT(u8"Nombre de la alternativa")));
  else
    PYL_TRY(title = translated(fn, PYL_TEXT(u8"Nombre del conjunto de medidas de mejora")));
  PYL_LET(size, pair(700, 200));

  // MiFrame.__init__ is read from the global class and called with self passed explicitly; the
  // frame is 700 by 200 and floats on its parent.
  PYL_LET(frame_init, attr(global(fn, PYL_NAME("MiFrame")).get(), PYL_NAME("__init__")));
  PYL_LET(style, flags(fn, {PYL_NAME("DEFAULT_FRAME_STYLE"), PYL_NAME("FRAME_FLOAT_ON_PARENT")}));
  PYL_TRY(call(frame_init.get(), {self, parent},
               {{PYL_NAME("title"), title.get()}, {PYL_NAME("size"), size.get()}, {PYL_NAME("style"), style.get()}}));

  // Centre and _init_ctrls run only after the frame is initialised, and the close handler is bound
  // last, once the controls exist.
  PYL_TRY(pyl::call_method(self, PYL_NAME("Centre")));
  PYL_TRY(pyl::call_method(self, PYL_NAME("_init_ctrls"), {parent}));

  PYL_LET(bind, attr(self, PYL_NAME("Bind")));
  PYL_LET(close_event, wx(fn, PYL_NAME("EVT_CLOSE")));
  PYL_LET(on_close, attr(self, PYL_NAME("OnCloseWindow")));
  PYL_TRY(call(bind.get(), {close_event.get(), on_close.get()}));
  return pyl::none();
}

// __LINE__ + 4 lands on the first load_picture call below, which is the line this method's frames
// show.
constexpr int kInitCtrlsLine = __LINE__ + 4;
Object init_ctrls(const pyl::Function& fn, PyObject* const* a) {
  PyObject* self = a[0];

  // The four pictures are loaded first because make_button reads them by attribute name.
  PYL_TRY(load_picture(fn, self, PYL_NAME("imagenButtonAceptar"), "botonAceptar.png"));
  PYL_TRY(load_picture(fn, self, PYL_NAME("imagenButtonAceptarOver"), "botonAceptar_Over.png"));
  PYL_TRY(load_picture(fn, self, PYL_NAME("imagenButtonCancelar"), "botonCerrar.png"));
  PYL_TRY(load_picture(fn, self, PYL_NAME("imagenButtonCancelarOver"), "botonCerrar_Over.png"));

  PYL_LET(box_sizer, wx(fn, PYL_NAME("BoxSizer")));
  PYL_LET(vertical, wx(fn, PYL_NAME("VERTICAL")));
  PYL_LET(vbox, call(box_sizer.get(), {vertical.get()}));
  PYL_TRY(set_attr(self, PYL_NAME("vbox"), vbox.get()));
  {
    // A 20-pixel spacer with no set width (-1) opens the vertical sizer.
    PYL_LET(add, adder(attr(self, PYL_NAME("vbox")).get()));
    PYL_LET(spacer, pair(-1, 20));
    PYL_TRY(call(add.get(), {spacer.get()}));
  }

  // wx.BoxSizer is read again instead of reused, as the source names it anew for each sizer.
  PYL_TRY(box_sizer = wx(fn, PYL_NAME("BoxSizer")));
  PYL_LET(horizontal, wx(fn, PYL_NAME("HORIZONTAL")));
  PYL_LET(hbox1, call(box_sizer.get(), {horizontal.get()}));

  // The caption.
  PYL_LET(static_text, global(fn, PYL_NAME("MiStaticText")));
  PYL_LET(minus_one, pyl::integer(-1));
  // The caption starts empty and gets its label from the separate SetLabel call below.
  PYL_LET(caption_made, call(static_text.get(), {self, minus_one.get(), PYL_TEXT(u8"")}));
  PYL_TRY(set_attr(self, PYL_NAME("nombreText"), caption_made.get()));
  {
    PYL_LET(alternative, alternative_mode(fn));
    PYL_LET(caption, attr(self, PYL_NAME("nombreText")));
    PYL_LET(set_label, attr(caption.get(), PYL_NAME("SetLabel")));
    Object label;
    // For a set of measures the caption text has a line break in it, unlike the window title.
    if (alternative)
      PYL_TRY(label = translated(fn, PYL_TEXT(u8"Nombre de la alternativa")));
    else
      PYL_TRY(label = translated(fn, PYL_TEXT(u8"Nombre del conjunto de\nmedidas de mejora")));
    PYL_TRY(call(set_label.get(), {label.get()}));
  }
  PYL_TRY(on_control(self, PYL_NAME("nombreText"), PYL_NAME("SetFormatoTextoGrande")));
  {
    PYL_LET(add, adder(hbox1.get()));
    PYL_LET(caption, attr(self, PYL_NAME("nombreText")));
    PYL_LET(flag, flags(fn, {PYL_NAME("EXPAND"), PYL_NAME("RIGHT")}));
    PYL_LET(border, pyl::integer(10));
    // The caption expands and keeps 10 pixels clear on its right, before the name box.
    PYL_TRY(call(add.get(), {caption.get()}, {{PYL_NAME("flag"), flag.get()}, {PYL_NAME("border"), border.get()}}));
  }

  // The name box; for an alternative it starts with a dated default name.
  PYL_LET(text_ctrl, global(fn, PYL_NAME("MiTextCtrl")));
  PYL_LET(zero, pyl::integer(0));
  PYL_LET(size_class, wx(fn, PYL_NAME("Size")));
  PYL_LET(width, pyl::integer(50));
  PYL_LET(height, pyl::integer(41));
  PYL_LET(box_size, call(size_class.get(), {width.get(), height.get()}));
  PYL_LET(style, flags(fn, {PYL_NAME("TE_MULTILINE"), PYL_NAME("TE_WORDWRAP")}));
  PYL_LET(box_made, call(text_ctrl.get(), {self},
                         {{PYL_NAME("id"), zero.get()},
                          {PYL_NAME("size"), box_size.get()},
                          {PYL_NAME("value"), PYL_TEXT(u8"")},
                          {PYL_NAME("style"), style.get()}}));
  PYL_TRY(set_attr(self, PYL_NAME("nombreCuadro"), box_made.get()));
  PYL_LET(alternative, alternative_mode(fn));
  // Only an alternative gets a default name: the translated pattern filled with the current time
  // as day/month/two-digit year, a hyphen, hours:minutes:seconds and an h, then the cursor moves
  // to the end.
  if (alternative) {
    PYL_LET(now, attr(global(fn, PYL_NAME("datetime")).get(), PYL_NAME("now")));
    PYL_LET(date, call(now.get()));
    PYL_LET(box, attr(self, PYL_NAME("nombreCuadro")));
    PYL_LET(set_value, attr(box.get(), PYL_NAME("SetValue")));
    PYL_LET(pattern, translated(fn, PYL_TEXT(u8"Alternativa %s")));
    PYL_LET(strftime, attr(date.get(), PYL_NAME("strftime")));
    PYL_LET(format, pyl::bytes("%d/%m/%y - %H:%M:%S h"));
    PYL_LET(stamp, call(strftime.get(), {format.get()}));
    // The % is applied to the translated pattern, so a translation must keep exactly one %s for
    // this step to succeed.
    PYL_LET(name, pyl::remainder(PYL_HERE, pattern.get(), stamp.get()));
    PYL_TRY(call(set_value.get(), {name.get()}));
    PYL_TRY(on_control(self, PYL_NAME("nombreCuadro"), PYL_NAME("SetInsertionPointEnd")));
  }
  PYL_TRY(on_control(self, PYL_NAME("nombreCuadro"), PYL_NAME("SetFormatoTextoTitulo")));
  {
    PYL_LET(add, adder(hbox1.get()));
    PYL_LET(box, attr(self, PYL_NAME("nombreCuadro")));
    PYL_LET(proportion, pyl::integer(1));
    PYL_LET(flag, wx(fn, PYL_NAME("EXPAND")));
    // Proportion 1 lets the name box take the row's spare width, while the caption keeps its own
    // width.
    PYL_TRY(call(add.get(), {box.get()}, {{PYL_NAME("proportion"), proportion.get()}, {PYL_NAME("flag"), flag.get()}}));
  }
  {
    PYL_LET(add, adder(attr(self, PYL_NAME("vbox")).get()));
    PYL_LET(flag, flags(fn, {PYL_NAME("LEFT"), PYL_NAME("RIGHT"), PYL_NAME("EXPAND")}));
    PYL_LET(border, pyl::integer(10));
    // The caption row is added with 10 pixels on the left and right, and it expands across the
    // window.
    PYL_TRY(call(add.get(), {hbox1.get()}, {{PYL_NAME("flag"), flag.get()}, {PYL_NAME("border"), border.get()}}));
  }
  {
    PYL_LET(add, adder(attr(self, PYL_NAME("vbox")).get()));
    // A 50-pixel spacer separates the name row from the buttons.
    PYL_LET(spacer, pair(-1, 50));
    PYL_TRY(call(add.get(), {spacer.get()}));
  }

  // The buttons, flush right: accept, then cancel.
  PYL_TRY(box_sizer = wx(fn, PYL_NAME("BoxSizer")));
  PYL_TRY(horizontal = wx(fn, PYL_NAME("HORIZONTAL")));
  PYL_LET(hbox2, call(box_sizer.get(), {horizontal.get()}));
  // Each button is made and then added to the row: accept first, then cancel with a 10-pixel gap
  // on its left.
  PYL_TRY(make_button(fn, self, kAceptar, PYL_TEXT(kAceptar.tooltip)));
  {
    PYL_LET(add, adder(hbox2.get()));
    PYL_LET(button, attr(self, pyl::intern(kAceptar.attribute).get()));
    PYL_TRY(call(add.get(), {button.get()}));
  }
  PYL_TRY(make_button(fn, self, kCancelar, PYL_TEXT(kCancelar.tooltip)));
  {
    PYL_LET(add, adder(hbox2.get()));
    PYL_LET(button, attr(self, pyl::intern(kCancelar.attribute).get()));
    PYL_LET(flag, wx(fn, PYL_NAME("LEFT")));
    PYL_LET(border, pyl::integer(10));
    PYL_TRY(call(add.get(), {button.get()}, {{PYL_NAME("flag"), flag.get()}, {PYL_NAME("border"), border.get()}}));
  }
  {
    PYL_LET(add, adder(attr(self, PYL_NAME("vbox")).get()));
    // ALIGN_RIGHT pushes the button row to the right edge, with 10 pixels on the right, top and
    // bottom.
    PYL_LET(flag, flags(fn, {PYL_NAME("RIGHT"), PYL_NAME("TOP"), PYL_NAME("BOTTOM"), PYL_NAME("ALIGN_RIGHT")}));
    PYL_LET(border, pyl::integer(10));
    PYL_TRY(call(add.get(), {hbox2.get()}, {{PYL_NAME("flag"), flag.get()}, {PYL_NAME("border"), border.get()}}));
  }

  // vbox is installed as the window's sizer last, once every row is in it.
  PYL_LET(set_sizer, attr(self, PYL_NAME("SetSizer")));
  PYL_LET(sizer, attr(self, PYL_NAME("vbox")));
  PYL_TRY(call(set_sizer.get(), {sizer.get()}));
  return pyl::none();
}

}  // namespace

// The parameter names set the order in which init reads a[0] to a[6]; reordering them changes
// which value lands in each attribute.
const pyl::MethodDef kInit{
    "__init__",
    init,
    kInitLine,
    {"self", "parent", "listadoObjetos", "conjuntoOAlternativa", "nombre", "esProyecto", "aplicandoProyecto"}};
// init calls this through self._init_ctrls(parent), after the frame is initialised.
const pyl::MethodDef kInitCtrls{"_init_ctrls", init_ctrls, kInitCtrlsLine, {"self", "parent"}};

}  // namespace ventana
