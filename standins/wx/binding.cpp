/*
 * Keeps a process-wide table from each toolkit event handler to a Binding node attached to it
 * through wxTrackable. The Binding holds a strong reference to the handler's Python wrapper, and
 * the wrapper carries a Target handle pointing back at the handler. When the toolkit deletes the
 * handler, the node clears that pointer and leaves the table. wrap looks the handler up in the
 * table or makes and binds a new wrapper. live_target and target_of read the Target back and raise
 * for wrappers that are uncreated or deleted. bind_native expects a wrapper that has no handle
 * yet.
 */
#include "binding.h"

#include "toolkit.h"

#include <unordered_map>
#include <vector>

#include <wx/tracker.h>
#include <wx/weakref.h>

#include "classes.h"
#include "pyl/ops.h"
#include "runtime.h"

namespace wxpy {

namespace {

class Binding;
// Entries are added or overwritten by bind_native and removed only by Binding::OnObjectDestroy, so
// a present entry always names a live handler.
std::unordered_map<wxEvtHandler*, Binding*>& bindings() {
  // Never destroyed: toolkit objects may still go after static destructors.
  static auto* table = new std::unordered_map<wxEvtHandler*, Binding*>;
  return *table;
}

// Only a Target handle is changed: its handler becomes nullptr, after which live_target raises
// PyDeadObjectError for that wrapper.
void mark_dead(PyObject* wrapper) {
  if (Target* target = pyl::handle_as<Target>(wrapper)) target->handler = nullptr;
}

// Owned by the toolkit object: wxTrackable tells it of the deletion, after
// the object's own destructors have run.
class Binding : public wxTrackerNode {
 public:
  Binding(wxEvtHandler* handler, pyl::Object wrapper) : handler_(handler), wrapper_(std::move(wrapper)) {}

  PyObject* wrapper() const { return wrapper_.get(); }
  // The old wrapper is cut off before the assignment drops the table's reference to it, which may
  // free it.
  void replace(pyl::Object wrapper) {
    mark_dead(wrapper_.get());
    wrapper_ = std::move(wrapper);
  }
  // Early notice (a window's destroy event): no toolkit call from now on.
  void dying() { mark_dead(wrapper_.get()); }

  // The order matters: the wrapper is marked dead and the table entry erased first, and the
  // reference is moved out before `delete this`. Any Python code that runs when it is released
  // then finds no stale entry and no Binding.
  void OnObjectDestroy() override {
    mark_dead(wrapper_.get());
    bindings().erase(handler_);
    pyl::Object last = std::move(wrapper_);
    delete this;
    // `last` goes here, possibly running Python code: nothing of ours is
    // left to touch.
  }

 private:
  wxEvtHandler* handler_;
  pyl::Object wrapper_;
};

}  // namespace

// The Binding owns its own reference to wrapper, so the wrapper lives at least as long as the
// handler does.
void bind_native(wxEvtHandler* handler, PyObject* wrapper) {
  auto target = std::make_unique<Target>();
  target->handler = handler;
  auto* binding = new Binding(handler, pyl::borrow(wrapper));
  pyl::set_handle(wrapper, std::move(target));
  handler->AddNode(binding);
  bindings()[handler] = binding;
  // Windows are marked dead as soon as their destroy event arrives, before wxTrackable reports the
  // deletion itself.
  if (auto* window = dynamic_cast<wxWindow*>(handler)) {
    // Destroy events of children come up here too: only our own counts.
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == window) {
        auto found = bindings().find(window);
        if (found != bindings().end()) found->second->dying();
      }
      event.Skip();
    });
  }
}

void rebind_native(wxEvtHandler* handler, PyObject* wrapper) {
  auto found = bindings().find(handler);
  if (found == bindings().end()) return bind_native(handler, wrapper);
  // When the same wrapper is rebound, nothing is done, so a wrapper is never marked dead against
  // itself.
  if (found->second->wrapper() == wrapper) return;
  auto target = std::make_unique<Target>();
  target->handler = handler;
  pyl::set_handle(wrapper, std::move(target));
  found->second->replace(pyl::borrow(wrapper));
}

PyObject* find_wrapper(wxEvtHandler* handler) {
  auto found = bindings().find(handler);
  return found == bindings().end() ? nullptr : found->second->wrapper();
}

namespace {

// Does a depth-first search through the windows and all their descendants, comparing pointers only
// and never dereferencing object.
bool among(const wxWindowList& windows, const wxObject* object) {
  for (const wxWindow* window : windows)
    if (window == object || among(window->GetChildren(), object)) return true;
  return false;
}

}  // namespace

bool is_alive(const wxObject* object) {
  return object && (object == wxTheApp || among(wxTopLevelWindows, object));
}

// The second lookup catches the case where Python code run by new_native has already bound a
// wrapper; the fresh wrapper is then dropped and the known one returned.
pyl::Object wrap(wxEvtHandler* handler, int line) {
  if (!handler) return pyl::none();
  if (PyObject* known = find_wrapper(handler)) return pyl::borrow(known);
  // Making the object may run Python code (a collection) that destroys the
  // handler, or wraps it.
  wxWeakRef<wxEvtHandler> alive(handler);
  pyl::Object wrapper = pyl::new_native(class_for(handler), line);
  if (!alive) return pyl::none();
  if (PyObject* known = find_wrapper(handler)) return pyl::borrow(known);
  bind_native(handler, wrapper.get());
  return wrapper;
}

pyl::Object wrap_windows(const wxWindowList& windows, int line) {
  // Weak references are taken for the whole list first, so windows deleted while earlier ones are
  // being wrapped read as null and are skipped.
  std::vector<wxWeakRef<wxWindow>> live;
  for (wxWindow* window : windows) live.emplace_back(window);
  pyl::Object result = pyl::list({}, line);
  for (wxWindow* window : live) {
    if (!window) continue;
    pyl::Object wrapper = wrap(window, line);
    if (wrapper.get() != Py_None) pyl::check_status(PyList_Append(result.get(), wrapper.get()), line);
  }
  return result;
}

void not_a(PyObject* self, const char* expected, int line) {
  PyErr_Format(PyExc_TypeError, "expected %s, got %.200s", expected, Py_TYPE(self)->tp_name);
  pyl::rethrow(line);
}

void not_created(PyObject* self, int line) {
  PyErr_Format(PyExc_RuntimeError, "The C++ part of the %.200s object has not been created: its __init__ has not run",
               Py_TYPE(self)->tp_name);
  pyl::rethrow(line);
}

void deleted(PyObject* self, int line) {
  PyErr_Format(errors().dead,
               "The C++ part of the %.200s object has been deleted, its toolkit methods can no longer be called",
               Py_TYPE(self)->tp_name);
  pyl::rethrow(line);
}

void not_an_owner(PyObject* self, PyObject* owner, int line) {
  PyErr_Format(PyExc_TypeError, "expected a wx.%.200s, got %.200s", PyString_AS_STRING(owner), Py_TYPE(self)->tp_name);
  pyl::rethrow(line);
}

// Without a handle, a non-native object gives nullptr and a native one raises RuntimeError. A
// handle that is not a Target also gives nullptr, while a Target whose handler was cleared raises
// PyDeadObjectError.
wxEvtHandler* live_target(PyObject* self, int line) {
  pyl::Handle* handle = pyl::handle_of(self);
  if (!handle) {
    if (!pyl::is_native(self)) return nullptr;
    not_created(self, line);
  }
  auto* target = dynamic_cast<Target*>(handle);
  if (!target) return nullptr;
  if (!target->handler) deleted(self, line);
  return target->handler;
}

wxEvtHandler* target_of(PyObject* self, const char* expected, int line) {
  wxEvtHandler* handler = live_target(self, line);
  if (!handler) not_a(self, expected, line);
  return handler;
}

// A wrapper that already has a handle has been through __init__, so it is refused here.
void require_uncreated(PyObject* self, int line) {
  if (!pyl::is_native(self)) not_a(self, "a wx object as self", line);
  if (pyl::handle_of(self)) {
    PyErr_Format(PyExc_RuntimeError, "the %.200s object has been created already", Py_TYPE(self)->tp_name);
    pyl::rethrow(line);
  }
}

}  // namespace wxpy
