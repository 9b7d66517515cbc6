#include "later.h"

#include "toolkit.h"

#include "binding.h"
#include "convert.h"
#include "pyl/native.h"
#include "pyl/ops.h"
#include "pyl/signature.h"
#include "runtime.h"

namespace wxpy {

using pyl::Function;
using pyl::Object;

namespace {

// One-shot timer that calls Python. While it runs it keeps its Python
// object alive, so that wx.CallLater(...) needs no reference of its own.
class PyTimer : public wxTimer {
 public:
  Object function, args, kw, result;
  Object keep;  // the Python object, while the timer runs
  bool has_run = false;

  void Notify() override {
    HandlerScope scope;
    has_run = true;
    result = Object();
    PyObject* value = PyObject_Call(function.get(), args.get(), kw.get());
    if (value) {
      result = pyl::steal(value);
    } else {
      PyErr_Print();
    }
    release();
  }

  // Let go of the Python object later, from the loop: it may be the last
  // reference, and the timer must not be deleted inside its own Notify.
  // Once the toolkit is shut down (or going) no loop runs any more, and no
  // Notify either: it goes at once.
  void release() {
    Object last = std::move(keep);
    if (last && toolkit() == Toolkit::running) wxTheApp->CallAfter([last] {});
  }
};

struct TimerHandle : pyl::Handle {
  PyTimer timer;
};

PyTimer& timer_of(PyObject* self) { return handle_for<TimerHandle>(self, "a wx.CallLater").timer; }

}  // namespace

}  // namespace wxpy

namespace wxpy::pyl {

// Self of a typed row of wx.CallLater: its timer.
template <>
struct Self<wxpy::PyTimer> {
  static wxpy::PyTimer& get(PyObject* self, const Function&, int) { return wxpy::timer_of(self); }
};

}  // namespace wxpy::pyl

namespace wxpy {

namespace {

void start(PyObject* self, PyTimer& timer, int millis) {
  if (!timer.keep) timer.keep = pyl::borrow(self);
  timer.Start(millis, wxTIMER_ONE_SHOT);
}

// CallLater(millis, callableObj, *args, **kwargs): started at once.
Object init(const Function&, PyObject* args, PyObject* kw) {
  const Py_ssize_t given = PyTuple_GET_SIZE(args);
  if (given < 3) {
    PyErr_Format(PyExc_TypeError, "__init__() takes at least 3 arguments (%ld given)", static_cast<long>(given));
    pyl::rethrow(0);
  }
  PyObject* self = PyTuple_GET_ITEM(args, 0);
  require_uncreated(self);
  int millis = to_int(PyTuple_GET_ITEM(args, 1), "millis");
  PyObject* function = PyTuple_GET_ITEM(args, 2);
  if (!PyCallable_Check(function)) wrong_type(function, "callableObj", "callable");
  require_app();
  auto handle = std::make_unique<TimerHandle>();
  PyTimer& timer = handle->timer;
  timer.function = pyl::borrow(function);
  timer.args = pyl::check(PyTuple_GetSlice(args, 3, given));
  timer.kw = kw ? pyl::check(PyDict_Copy(kw)) : Object();
  pyl::set_handle(self, std::move(handle));
  start(self, timer, millis);
  return pyl::none();
}

// Start(millis=None): again, after millis or the last delay.
Object start_again(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Start", {"self", "millis"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  PyTimer& timer = timer_of(a[0]);
  int millis = a[1] == Py_None ? timer.GetInterval() : to_int(a[1], "millis");
  require_app();
  start(a[0], timer, millis);
  return pyl::none();
}

// A stopped timer lets go of its Python object.
void stop(PyTimer& timer) {
  timer.Stop();
  timer.release();
}

}  // namespace

const ClassDef kCallLaterClass{
    "CallLater",
    "Object",
    {
        // Takes the call's own arguments, and starts at once.
        {{"__init__", guarded<init>}, nullptr},
        // The timer keeps its Python object while it runs.
        {{"Start", guarded<start_again>}, [] { return pyl::tuple({Py_None}); }},
        {{"Restart", guarded<start_again>}, [] { return pyl::tuple({Py_None}); }},
        def<PyTimer>("Stop", stop),
        def<PyTimer>("IsRunning", &PyTimer::IsRunning),
        def<PyTimer>("HasRun", [](PyTimer& timer) { return timer.has_run; }),
        def<PyTimer>("GetResult", [](PyTimer& timer) { return timer.result ? timer.result : pyl::none(); }),
    },
    {},
    Hashing::ByIdentity};

}  // namespace wxpy
