// wx._core: the classic toolkit API over wxWidgets 3.2, re-exported by the
// package wx.
#include "application.h"
#include "colours.h"
#include "constants.h"
#include "controls.h"
#include "drawing.h"
#include "events.h"
#include "later.h"
#include "pyl/module.h"
#include "pyl/ops.h"
#include "runtime.h"
#include "simulator.h"
#include "sizers.h"
#include "frames.h"
#include "values.h"
#include "windows.h"

namespace wxpy {

namespace {

// In dependency order: a base before the classes derived from it, the value
// classes before the defaults that use them.
const ClassDef* const kClasses[] = {
    &kSizeClass,         &kPointClass,           &kFontClass,        &kBitmapClass,      &kColourClass,
    &kToolTipClass,      &kObjectClass,          &kEvtHandlerClass,  &kEventClass,
    &kCommandEventClass, &kCloseEventClass,      &kMouseEventClass,  &kEventBinderClass,
    &kWindowClass,       &kTopLevelWindowClass,  &kFrameClass,       &kDialogClass,
    &kMessageDialogClass, &kPanelClass,          &kControlClass,     &kStaticTextClass,
    &kTextCtrlClass,     &kButtonClass,          &kBitmapButtonClass, &kListBoxClass,
    &kSizerClass,        &kBoxSizerClass,        &kAppClass,         &kUIActionSimulatorClass,
    &kCallLaterClass,    &kDCClass,              &kScreenDCClass,    &kMemoryDCClass,
};

// Order matters here. The exception classes come first, then the plain constants, then each class
// in the array's dependency order, and the value and colour constants only after the classes
// exist.
void define_all(pyl::Module& m) {
  define_errors(m);
  define_constants(m);
  for (const ClassDef* cls : kClasses) define_class(m, *cls);
  define_value_constants(m);
  define_colour_constants(m);
  define_binders(m);
  define_functions(m, kAppFunctions);
  define_functions(m, kTopLevelFunctions);
  define_functions(m, kDrawingFunctions);
  // PySimpleApp is a second name, bound to the object class_named gives for App, so it follows the
  // loop that defines the classes.
  m.bind(pyl::intern("PySimpleApp"), class_named("App"));
  register_shutdown(m);
}

// This is the layer's hook for the body: run_body builds the throwing Module view and turns a
// PyError from any statement into the body's failure at that statement's line.
bool body(::pyl::Module& m) { return pyl::run_body(m, define_all); }

// pyl::run is the adaptor every function of the module is called through, so no C++ exception
// leaves a wx function.
const pyl::ModuleDef kModule{"_core", "wx._core", "wx/_core", nullptr, body, pyl::run};

}  // namespace

}  // namespace wxpy

PYL_INIT_FUNCTION(_core) { pyl::initialise(wxpy::kModule); }
