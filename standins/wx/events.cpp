/*
 * Gives toolkit events Python objects, and connects Python handlers to them through binders. An
 * event is held in one of two ways. During a dispatch, wrap_event makes a wrapper that borrows the
 * toolkit's event, and finish_event then gives it a clone or clears its pointer. An event made by
 * a Python __init__ is owned by its object through adopt_event. Binders keep their event types and
 * expectedIDs as Python attributes; Bind turns these into one Callback per type, and
 * define_binders puts the type numbers and binder objects into the module.
 */
#include "events.h"

#include "toolkit.h"

#include <memory>
#include <vector>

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

// event is either the toolkit's event, borrowed while dispatching is true, or the same pointer as
// owned. After a dispatch whose wrapper nobody kept it is null, and event_of then raises.
struct EventHandle : pyl::Handle {
  wxEvent* event = nullptr;
  std::unique_ptr<wxEvent> owned;
  bool dispatching = false;  // the toolkit's event, while its handler runs

  // owned is reset before event is set, so the two always point to the same event, and any event
  // owned before is freed here.
  void own(wxEvent* made) {
    owned.reset(made);
    event = made;
  }
};

// Two failures are kept apart: a native object whose handle is not yet set (its __init__ never
// ran) gets a RuntimeError, and any other object is reported through wrong_type.
EventHandle& handle_of_event(PyObject* o, const char* what, int line) {
  auto* handle = pyl::handle_as<EventHandle>(o);
  if (!handle) {
    if (pyl::is_native(o) && !pyl::handle_of(o))
      pyl::raise(PyExc_RuntimeError, "The C++ part of the event has not been created: its __init__ has not run", line);
    wrong_type(o, what, "a wx.Event", line);
  }
  return *handle;
}

// dynamic_cast matches subclasses too, so any event derived from wxCommandEvent gets CommandEvent,
// and events of other classes fall back to plain Event.
PyObject* class_for(wxEvent& event) {
  if (dynamic_cast<wxCloseEvent*>(&event)) return class_named("CloseEvent");
  if (dynamic_cast<wxMouseEvent*>(&event)) return class_named("MouseEvent");
  if (dynamic_cast<wxCommandEvent*>(&event)) return class_named("CommandEvent");
  return class_named("Event");
}

// An event made by Python, owned by its Python object.
void adopt_event(PyObject* self, wxEvent* made) {
  // dispatching stays false here, so finish_event leaves an event made by Python alone.
  auto handle = std::make_unique<EventHandle>();
  handle->own(made);
  pyl::set_handle(self, std::move(handle));
}

// ---- Event

// An event's object is a window or the application, or None.
void set_event_object(wxEvent& event, PyObject* obj) {
  // None clears the event object; anything else goes through target_of.
  event.SetEventObject(obj == Py_None ? nullptr : target_of(obj));
}

// The window (or other handler) the event comes from, while it is alive:
// a handler may have destroyed it during the dispatch, or the event may have
// been kept after it went; None then.
Object event_object(wxEvent& event) {
  wxObject* object = event.GetEventObject();
  if (!object) return pyl::none();
  // Only compared with the live objects, never followed, until known alive.
  if (PyObject* known = find_wrapper(static_cast<wxEvtHandler*>(object))) return pyl::borrow(known);
  if (!is_alive(object)) return pyl::none();
  // dynamic_cast dereferences the pointer, so it only runs after is_alive has passed.
  return wrap(dynamic_cast<wxEvtHandler*>(object));
}

// ---- CommandEvent and CloseEvent

// __init__(self, <Type>, winid) of an event E that Python makes.
template <class E, const char* Type>
Object event_init(const Function& fn, PyObject* args, PyObject* kw) {
  // Type is the name of the first parameter, so CommandEvent takes commandType and CloseEvent
  // takes type, each followed by winid.
  static const pyl::Signature sig("__init__", {"self", Type, "winid"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  adopt_event(a[0], new E(to_int(a[1], Type), to_int(a[2], "winid")));
  return pyl::none();
}

constexpr char kCommandType[] = "commandType";
constexpr char kType[] = "type";

// Defaults for the type and winid, so CommandEvent() with no arguments makes an event of type
// wxEVT_NULL with id 0.
Object type_and_id_defaults() { return pyl::tuple({pyl::integer(wxEVT_NULL).get(), pyl::integer(0).get()}); }

// ---- MouseEvent

Object mouse_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "mouseType"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  require_uncreated(a[0]);
  adopt_event(a[0], new wxMouseEvent(to_int(a[1], "mouseType")));
  return pyl::none();
}

// ---- PyEventBinder: one or more event types, connected by window id

Object binder_init(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("__init__", {"self", "evtType", "expectedIDs"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  // A list is copied by slicing, so a later change to the caller's list does not reach the binder.
  // Any other value becomes a one-item list: PyEventBinder(wxEVT_BUTTON, 1) stores [wxEVT_BUTTON].
  Object types = PyList_Check(a[1]) ? pyl::check(PyList_GetSlice(a[1], 0, PyList_GET_SIZE(a[1])))
                                    : pyl::list({a[1]});
  // Each type is only checked here, so a bad one fails at construction; the converted values are
  // dropped, and Bind converts them again.
  for (Py_ssize_t i = 0; i < PyList_GET_SIZE(types.get()); ++i) to_int(PyList_GET_ITEM(types.get(), i), "evtType");
  pyl::set_attr(a[0], pyl::intern("evtType"), types.get());
  // expectedIDs is stored as given and is not checked.
  pyl::set_attr(a[0], pyl::intern("expectedIDs"), a[2]);
  return pyl::none();
}

Object binder_type_id(const Function& fn, PyObject* args, PyObject* kw) {
  Object types = pyl::attr(self_only(fn, args, kw), pyl::intern("evtType"));
  // typeId is the first of the stored types.
  return pyl::item(types.get(), pyl::integer(0).get());
}

// Bind(target, id1, id2, function): the handler runs for each of the
// binder's event types coming from a window whose id is in [id1, id2].
Object binder_bind(const Function& fn, PyObject* args, PyObject* kw) {
  static const pyl::Signature sig("Bind", {"self", "target", "id1", "id2", "function"}, pyl::OtherKeywords::Refused);
  pyl::Arguments a = sig.bind(fn, args, kw);
  int id1 = to_int(a[2], "id1"), id2 = to_int(a[3], "id2");
  if (!PyCallable_Check(a[4])) wrong_type(a[4], "handler", "callable");
  Object types = pyl::attr(a[0], pyl::intern("evtType"));
  // evtType is read back as any sequence, since Python code can reassign the attribute after
  // __init__.
  Object sequence = pyl::check(PySequence_Fast(types.get(), "evtType must be a list"));
  std::vector<wxEventType> converted;
  for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(sequence.get()); ++i)
    converted.push_back(to_int(PySequence_Fast_GET_ITEM(sequence.get(), i), "evtType"));
  // Last: reading the types may run Python code that destroys the target.
  wxEvtHandler* target = native<wxEvtHandler>(a[1], "a wx.EvtHandler");
  // Each type gets its own Callback, and each Callback holds its own reference to the handler. For
  // EVT_BUTTON with ids 10 and 20, a single Bind covers buttons 10 through 20.
  for (wxEventType type : converted) target->Bind(wxEventTypeTag<wxEvent>(type), Callback(pyl::borrow(a[4])), id1, id2);
  return pyl::none();
}

struct BinderRow {
  const char* name;
  wxEventType type;
  // Passed to PyEventBinder as expectedIDs; nothing in this file reads it back.
  int expected_ids;
};

}  // namespace

// If the wrapper cannot be made, the error is printed and the handler is not called. A handler's
// exception is printed too, and the toolkit's dispatch goes on.
void Callback::operator()(wxEvent& event) const {
  HandlerScope scope;
  PyObject* wrapper = nullptr;
  try {
    wrapper = wrap_event(event).release();
  } catch (const pyl::PyError&) {
    PyErr_Print();
    return;
  }
  PyObject* result = PyObject_CallFunctionObjArgs(function_.get(), wrapper, nullptr);
  if (result) {
    Py_DECREF(result);
  } else {
    PyErr_Print();
  }
  // This must come before Py_DECREF: the reference count it reads still includes this function's
  // own reference.
  finish_event(wrapper);
  Py_DECREF(wrapper);
}

Object wrap_event(wxEvent& event, int line) {
  // Each dispatch gets a new wrapper, so wrappers from different dispatches never share a handle.
  Object wrapper = pyl::new_native(class_for(event), line);
  auto handle = std::make_unique<EventHandle>();
  handle->event = &event;
  handle->dispatching = true;
  pyl::set_handle(wrapper.get(), std::move(handle));
  return wrapper;
}

// Does nothing for objects without an event handle, and for events Python made itself.
void finish_event(PyObject* wrapper) {
  auto* handle = pyl::handle_as<EventHandle>(wrapper);
  if (!handle || !handle->dispatching) return;
  handle->dispatching = false;
  // A count above 1 means Python kept the object beyond this call, for example by storing it in
  // self.last. Counting this function's own reference, that gives 2, so the object takes an owned
  // clone and never points at the toolkit's event once the dispatch ends.
  if (Py_REFCNT(wrapper) > 1) {
    handle->own(handle->event->Clone());
  } else {
    // Nobody else holds the wrapper, so the pointer is simply dropped.
    handle->event = nullptr;
  }
}

wxEvent& event_of(PyObject* o, const char* what, int line) {
  EventHandle& handle = handle_of_event(o, what, line);
  // Reached for a wrapper whose dispatch is over and which got no clone.
  if (!handle.event) pyl::raise(PyExc_RuntimeError, "the event is no longer valid", line);
  return *handle.event;
}

// Its rows reach the event through Self<E>, whose dynamic_cast rejects an event of the wrong class
// with not_an_owner.
const ClassDef kEventClass{"Event",
                           "Object",
                           {
                               def<wxEvent>("Skip", &wxEvent::Skip, {arg("skip") = true}),
                               def<wxEvent>("GetSkipped", &wxEvent::GetSkipped),
                               def<wxEvent>("GetId", &wxEvent::GetId),
                               def<wxEvent>("SetId", &wxEvent::SetId, {"id"}),
                               def<wxEvent>("GetEventType", &wxEvent::GetEventType),
                               def<wxEvent>("SetEventType", &wxEvent::SetEventType, {"typ"}),
                               def<wxEvent>("GetEventObject", event_object),
                               def<wxEvent>("SetEventObject", set_event_object, {"obj"}),
                               def<wxEvent>("IsCommandEvent", &wxEvent::IsCommandEvent),
                           },
                           {},
                           Hashing::ByIdentity};

using Command = wxCommandEvent;

const ClassDef kCommandEventClass{"CommandEvent",
                                  "Event",
                                  {
                                      // An event made by Python belongs to its Python object.
                                      {{"__init__", event_init<wxCommandEvent, kCommandType>}, type_and_id_defaults},
                                      def<Command>("GetString", &Command::GetString),
                                      def<Command>("SetString", &Command::SetString, {"s"}),
                                      def<Command>("GetInt", &Command::GetInt),
                                      def<Command>("SetInt", &Command::SetInt, {"i"}),
                                      def<Command>("GetSelection", &Command::GetSelection),
                                  },
                                  {},
                                  Hashing::ByIdentity};

using Close = wxCloseEvent;

const ClassDef kCloseEventClass{"CloseEvent",
                                "Event",
                                {
                                    // An event made by Python belongs to its Python object.
                                    {{"__init__", event_init<wxCloseEvent, kType>}, type_and_id_defaults},
                                    def<Close>("CanVeto", &Close::CanVeto),
                                    def<Close>("SetCanVeto", &Close::SetCanVeto, {"canVeto"}),
                                    def<Close>("Veto", &Close::Veto, {arg("veto") = true}),
                                    def<Close>("GetVeto", &Close::GetVeto),
                                },
                                {},
                                Hashing::ByIdentity};

using Mouse = wxMouseEvent;

const ClassDef kMouseEventClass{"MouseEvent",
                                "Event",
                                {
                                    // An event made by Python belongs to its Python object.
                                    {{"__init__", mouse_init}, [] { return pyl::tuple({pyl::integer(wxEVT_NULL).get()}); }},
                                    def<Mouse>("GetPosition", overload<>(&Mouse::GetPosition)),
                                    def<Mouse>("GetX", &Mouse::GetX),
                                    def<Mouse>("GetY", &Mouse::GetY),
                                    def<Mouse>("Entering", &Mouse::Entering),
                                    def<Mouse>("Leaving", &Mouse::Leaving),
                                    def<Mouse>("LeftDown", &Mouse::LeftDown),
                                    def<Mouse>("LeftUp", &Mouse::LeftUp),
                                },
                                {},
                                Hashing::ByIdentity};

// typeId is a read-only property, with a getter and no setter.
const ClassDef kEventBinderClass{"PyEventBinder",
                                 "Object",
                                 {
                                     // A binder is a Python object with its event types.
                                     {{"__init__", binder_init}, [] { return pyl::tuple({pyl::integer(0).get()}); }},
                                     // Connects Python handlers by window id, as the classic binders did.
                                     {{"Bind", guarded<binder_bind>}, nullptr},
                                 },
                                 {{"typeId", {{"typeId", binder_type_id}, nullptr}, {{nullptr, nullptr}, nullptr}}},
                                 Hashing::ByIdentity};

// Module constants come first, then binder objects. The older wxEVT_COMMAND_* names are bound to
// the same numbers as their newer names, for example wxEVT_COMMAND_BUTTON_CLICKED and
// wxEVT_BUTTON.
void define_binders(pyl::Module& m) {
  const BinderRow types[] = {
      {"wxEVT_NULL", wxEVT_NULL, 0},
      {"wxEVT_CLOSE_WINDOW", wxEVT_CLOSE_WINDOW, 0},
      {"wxEVT_COMMAND_BUTTON_CLICKED", wxEVT_BUTTON, 0},
      {"wxEVT_BUTTON", wxEVT_BUTTON, 0},
      {"wxEVT_COMMAND_TEXT_UPDATED", wxEVT_TEXT, 0},
      {"wxEVT_TEXT", wxEVT_TEXT, 0},
      {"wxEVT_COMMAND_LISTBOX_SELECTED", wxEVT_LISTBOX, 0},
      {"wxEVT_COMMAND_LISTBOX_DOUBLECLICKED", wxEVT_LISTBOX_DCLICK, 0},
      {"wxEVT_ENTER_WINDOW", wxEVT_ENTER_WINDOW, 0},
      {"wxEVT_LEAVE_WINDOW", wxEVT_LEAVE_WINDOW, 0},
      {"wxEVT_DESTROY", wxEVT_DESTROY, 0},
  };
  for (const BinderRow& row : types) m.bind(pyl::intern(row.name), pyl::integer(row.type).get());

  const BinderRow binders[] = {
      {"EVT_CLOSE", wxEVT_CLOSE_WINDOW, 0},
      {"EVT_BUTTON", wxEVT_BUTTON, 1},
      {"EVT_TEXT", wxEVT_TEXT, 1},
      {"EVT_LISTBOX", wxEVT_LISTBOX, 1},
      {"EVT_LISTBOX_DCLICK", wxEVT_LISTBOX_DCLICK, 1},
      {"EVT_ENTER_WINDOW", wxEVT_ENTER_WINDOW, 0},
      {"EVT_LEAVE_WINDOW", wxEVT_LEAVE_WINDOW, 0},
      {"EVT_WINDOW_DESTROY", wxEVT_DESTROY, 0},
  };
  PyObject* binder_class = class_named("PyEventBinder");
  for (const BinderRow& row : binders) {
    // Each binder is made by calling the Python class, so binder_init checks and stores it like
    // any binder made from Python. Command events such as EVT_BUTTON get an expectedIDs of 1; the
    // window events get 0.
    Object binder = pyl::call(binder_class, {pyl::integer(row.type).get(), pyl::integer(row.expected_ids).get()});
    m.bind(pyl::intern(row.name), binder.get());
  }
}

}  // namespace wxpy
