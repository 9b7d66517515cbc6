#include "application.h"

#include "toolkit.h"

#include <csignal>
#include <string>
#include <vector>

#include <wx/evtloop.h>

#include "binding.h"
#include "convert.h"
#include "layer.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "runtime.h"
#include "windows.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// Python's OnInit runs from App.__init__, not from the toolkit.
class PyApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The program name the toolkit is started with: sys.argv[0] when there is one.
std::string program_name() {
  PyObject* argv = PySys_GetObject(const_cast<char*>("argv"));  // borrowed
  if (argv && PyList_Check(argv) && PyList_GET_SIZE(argv) > 0 && PyString_Check(PyList_GET_ITEM(argv, 0)))
    return PyString_AS_STRING(PyList_GET_ITEM(argv, 0));
  return "python";
}

void start_toolkit(int line = PYL_CALLER_LINE) {
  // The toolkit may keep argv: it lives for the process.
  static std::string name;
  static char* argv[2];
  name = program_name();
  argv[0] = &name[0];
  argv[1] = nullptr;
  int argc = 1;
  wxApp::SetInstance(new PyApp);
  {
    AssertionScope printed(false);
    if (!wxEntryStart(argc, argv)) {
      set_toolkit(Toolkit::failed);
      pyl::raise(PyExc_SystemExit, "Unable to access the X Display, is $DISPLAY set properly?", line);
    }
  }
  set_toolkit(Toolkit::running);
  wxTheApp->OnInitGui();
  // As the toolkit's own start-up would, which MainLoop alone does not run:
  // the loop ends when the last top-level window goes.
  wxTheApp->SetExitOnFrameDelete(true);
  wxInitAllImageHandlers();
  // Toolkit errors go to stderr, never to a box of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
}

wxApp* app() {
  require_app();
  return wxTheApp;
}

Object app_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "redirect", "filename", "useBestVisual", "clearSigInt"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  if (toolkit() == Toolkit::finished || toolkit() == Toolkit::failed) require_app();
  if (toolkit() == Toolkit::idle) start_toolkit();
  // A later App takes the place of the earlier one.
  rebind_native(wxTheApp, a[0]);
  if (pyl::truth(a[4])) std::signal(SIGINT, SIG_DFL);
  Object started = pyl::call_method(a[0], pyl::intern("OnInit"));
  if (!pyl::truth(started.get())) pyl::raise(PyExc_SystemExit, "OnInit returned false, exiting...");
  return pyl::none();
}

Object app_defaults() { return pyl::tuple({Py_False, Py_None, Py_False, Py_True}); }

Object on_init(const Function& fn, PyObject* args, PyObject* kw) {
  self_only(fn, args, kw);
  return pyl::boolean(true);
}

// Runs until ExitMainLoop() or until the last top-level window has gone.
Object main_loop(const Function& fn, PyObject* args, PyObject* kw) {
  wxApp* a = native<wxApp>(self_only(fn, args, kw), "a wx.App");
  AssertionScope printed(false);
  return pyl::integer(a->MainLoop());
}

// Only a running loop is asked to end.
void exit_main_loop(wxApp& app) {
  if (app.IsMainLoopRunning()) app.ExitMainLoop();
}

// ---- functions

Object get_app(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Signature("GetApp", {}, pyl::OtherKeywords::Refused).bind(fn, args, kw);
  if (toolkit() != Toolkit::running) return pyl::none();
  PyObject* current = find_wrapper(wxTheApp);
  return current ? pyl::borrow(current) : pyl::none();
}

// The call made later, from the event loop; an exception is printed.
class Later {
 public:
  Later(Object function, Object args, Object kw)
      : function_(std::move(function)), args_(std::move(args)), kw_(std::move(kw)) {}
  void operator()() const {
    HandlerScope scope;
    PyObject* result = PyObject_Call(function_.get(), args_.get(), kw_.get());
    if (result) {
      Py_DECREF(result);
    } else {
      PyErr_Print();
    }
  }

 private:
  Object function_, args_, kw_;
};

// CallAfter(callable, *args, **kw)
Object call_after(const Function&, PyObject* args, PyObject* kw) {
  if (PyTuple_GET_SIZE(args) < 1) {
    PyErr_Format(PyExc_TypeError, "CallAfter() takes at least 1 argument (%ld given)",
                 static_cast<long>(PyTuple_GET_SIZE(args)));
    pyl::rethrow(0);
  }
  PyObject* function = PyTuple_GET_ITEM(args, 0);
  if (!PyCallable_Check(function)) wrong_type(function, "the first argument", "callable");
  Object rest = pyl::check(PyTuple_GetSlice(args, 1, PyTuple_GET_SIZE(args)));
  Object keywords = kw ? pyl::check(PyDict_Copy(kw)) : Object();
  app()->CallAfter(Later(pyl::borrow(function), rest, keywords));
  return pyl::none();
}

Object yield(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Signature("Yield", {}, pyl::OtherKeywords::Refused).bind(fn, args, kw);
  wxApp* a = app();
  AssertionScope printed(false);
  return pyl::boolean(a->Yield(false));
}

Object safe_yield(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("SafeYield", {"win", "onlyIfNeeded"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  bool only_if_needed = pyl::truth(a[1]);
  wxWindow* window = a[0] == Py_None ? nullptr : native<wxWindow>(a[0]);
  require_app();
  AssertionScope printed(false);
  return pyl::boolean(wxSafeYield(window, only_if_needed));
}

// At exit, while the interpreter still runs: the windows that are left and
// the application go, with the Python objects they keep. Not from inside an
// event loop (sys.exit in a handler): the process ends there anyway.
Object shutdown(const Function& fn, PyObject* args, PyObject* kw) {
  pyl::Signature("_shutdown", {}, pyl::OtherKeywords::Refused).bind(fn, args, kw);
  if (toolkit() != Toolkit::running || wxEventLoopBase::GetActive()) return pyl::none();
  set_toolkit(Toolkit::finished);
  AssertionScope printed(false);
  wxEntryCleanup();
  return pyl::none();
}

const pyl::FunctionDef kShutdown{"_shutdown", shutdown};

}  // namespace

void register_shutdown(pyl::Module& m) {
  install_assertion_handler();
  Object atexit = pyl::check(PyImport_ImportModule("atexit"));
  static_cast<void>(
      pyl::call_method(atexit.get(), pyl::intern("register"), {pyl::make_free_function(kShutdown, m.site()).get()}));
}

const ClassDef kAppClass{"App",
                         "EvtHandler",
                         {
                             // Starts the toolkit with the first App, then calls OnInit.
                             {{"__init__", guarded<app_init>}, app_defaults},
                             // What a subclass overrides; no toolkit call.
                             {{"OnInit", on_init}, nullptr},
                             // The event loop: its assertions are printed, not raised.
                             {{"MainLoop", guarded<main_loop>}, nullptr},
                             def<wxApp>("ExitMainLoop", exit_main_loop),
                             def<wxApp>("IsMainLoopRunning", [](wxApp&) { return wxApp::IsMainLoopRunning(); }),
                             def<wxApp>("SetTopWindow", &wxApp::SetTopWindow, {"frame"}),
                             def<wxApp>("GetTopWindow", &wxApp::GetTopWindow),
                             def<wxApp>("SetExitOnFrameDelete", &wxApp::SetExitOnFrameDelete, {"flag"}),
                         },
                         {},
                         Hashing::ByIdentity};

const std::vector<Method> kAppFunctions{
    // The App's Python object, None while the toolkit does not run.
    {{"GetApp", get_app}, nullptr},
    // Takes the call's own arguments; runs it from the event loop.
    {{"CallAfter", guarded<call_after>}, nullptr},
    // Both run the event loop: its assertions are printed, not raised.
    {{"Yield", guarded<yield>}, nullptr},
    {{"SafeYield", guarded<safe_yield>}, [] { return pyl::tuple({Py_None, Py_False}); }},
};

}  // namespace wxpy
