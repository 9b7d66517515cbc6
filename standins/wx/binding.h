// Which Python object stands for each toolkit object that handles events
// (windows, the application). The toolkit object keeps its Python object
// alive until the toolkit deletes it, so a window always comes back as the
// same object, with its class and attributes; afterwards the Python object
// lives on as long as Python holds it, and its toolkit methods raise
// PyDeadObjectError.
#pragma once
#include "pyl/python.h"

#include <type_traits>

#include <wx/event.h>
#include <wx/window.h>

#include "pyl/error.h"
#include "pyl/function.h"
#include "pyl/native.h"
#include "pyl/object.h"
#include "typed.h"

namespace wxpy {

// What a Python object of a toolkit object carries.
struct Target : pyl::Handle {
  wxEvtHandler* handler = nullptr;  // nullptr once the toolkit has deleted it
};

// Makes wrapper (a native instance with no handle yet) stand for handler.
void bind_native(wxEvtHandler* handler, PyObject* wrapper);
// Makes wrapper stand for handler instead of the object that did so far,
// whose toolkit methods then raise PyDeadObjectError.
void rebind_native(wxEvtHandler* handler, PyObject* wrapper);
// The Python object of handler, or nullptr if it has none yet. Borrowed.
PyObject* find_wrapper(wxEvtHandler* handler);
// Whether object is the application or one of the toolkit's windows. It is
// only compared with the live ones, never followed: it may have gone.
bool is_alive(const wxObject* object);
// The Python object of handler, made now (of the class that fits its C++
// type) if it has none. None for nullptr.
pyl::Object wrap(wxEvtHandler* handler, int line = PYL_CALLER_LINE);
// A list of the Python objects of windows. Making one may run Python code
// (a collection, a weak reference's callback) that destroys windows of the
// toolkit's list: those gone by their turn are left out.
pyl::Object wrap_windows(const wxWindowList& windows, int line = PYL_CALLER_LINE);

// The live toolkit object of self. Raises TypeError when self is not a
// Python object of a T, RuntimeError when its __init__ has not created it,
// PyDeadObjectError when the toolkit has deleted it. Taken after the other
// arguments are converted: converting may run Python code (__nonzero__, an
// iterator) that destroys the window.
wxEvtHandler* target_of(PyObject* self, const char* expected = "a wx.EvtHandler", int line = PYL_CALLER_LINE);
// target_of without its TypeError: nullptr when self is not the Python
// object of a toolkit object, for callers that name what they expected.
wxEvtHandler* live_target(PyObject* self, int line = PYL_CALLER_LINE);
[[noreturn]] void not_a(PyObject* self, const char* expected, int line = PYL_CALLER_LINE);
// TypeError "expected a wx.<owner>, got <type of self>".
[[noreturn]] void not_an_owner(PyObject* self, PyObject* owner, int line = PYL_CALLER_LINE);
// RuntimeError: self's __init__ has not made its toolkit part.
[[noreturn]] void not_created(PyObject* self, int line = PYL_CALLER_LINE);
// PyDeadObjectError: the toolkit has deleted self's toolkit part.
[[noreturn]] void deleted(PyObject* self, int line = PYL_CALLER_LINE);

template <class T>
T* native(PyObject* self, const char* expected = "a wx.Window", int line = PYL_CALLER_LINE) {
  T* object = dynamic_cast<T*>(target_of(self, expected, line));
  if (!object) not_a(self, expected, line);
  return object;
}

// The handle H that self's __init__ gave it, for objects that are not
// toolkit windows (a timer, the simulator): RuntimeError before __init__,
// TypeError "expected <expected>, got <type>" for another object.
template <class H>
H& handle_for(PyObject* self, const char* expected, int line = PYL_CALLER_LINE) {
  auto* handle = pyl::handle_as<H>(self);
  if (!handle) {
    if (pyl::is_native(self) && !pyl::handle_of(self)) not_created(self, line);
    not_a(self, expected, line);
  }
  return *handle;
}

// Raises RuntimeError unless self is a native instance whose toolkit part
// has not been made yet (what an __init__ checks first).
void require_uncreated(PyObject* self, int line = PYL_CALLER_LINE);

}  // namespace wxpy

namespace wxpy::pyl {

template <class W>
using IfHandler = std::enable_if_t<std::is_base_of_v<wxEvtHandler, W>>;

// Self of a typed row of a window (or of the application): its live toolkit
// object, named after the row's class in the TypeError.
template <class W>
struct Self<W, IfHandler<W>> {
  static W& get(PyObject* self, const Function& fn, int line) {
    W* object = dynamic_cast<W*>(wxpy::live_target(self, line));
    if (!object) wxpy::not_an_owner(self, fn.owner, line);
    return *object;
  }
};

// A window as an argument, checked when loaded and taken again at the call;
// a window or the application as a result: its Python object, None for none.
template <class W>
struct Caster<W*, IfHandler<W>> {
  using Held = PyObject*;
  static PyObject* load(PyObject* o, const char*, int line) {
    static_assert(std::is_same_v<W, wxWindow>, "only windows are taken as arguments");
    wxpy::native<W>(o, "a wx.Window", line);
    return o;
  }
  static W* use(PyObject* held) { return wxpy::native<W>(held, "a wx.Window"); }
  static Object cast(W* value, int line) { return wxpy::wrap(value, line); }
};

template <>
struct Caster<wxWindowList> {
  static Object cast(const wxWindowList& windows, int line) { return wxpy::wrap_windows(windows, line); }
};

}  // namespace wxpy::pyl
