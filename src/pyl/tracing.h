// The trace and profile functions told of events as the interpreter tells
// them (CPython 2.7's Python/ceval.c: call_trace, call_trace_protected,
// C_TRACE; the same in every 2.7 release), for the events that a frame of
// the modules' defs gives where its body runs in C++: the 'exception' of a
// failure handed back (handover.h) or handled (handled.h) and the profiler's c_call, c_return and
// c_exception around a builtin the body calls (calls.cpp).
#pragma once
#include "python.h"

#include "object.h"

namespace pyl {

// call_trace: func(obj, frame, what, arg), unless a trace or profile
// function is running already (then 0). 0, or -1 with its error set.
int trace_event(Py_tracefunc func, PyObject* obj, PyFrameObject* frame, int what, PyObject* arg);

// call_exc_trace: the thread's trace function (if any) told 'exception' of
// the error that is set, at `frame`; its own error, if it raises, set in
// that one's place.
void trace_exception(PyFrameObject* frame);

// C_TRACE: the builtin f called by call(), the thread's profile function
// (if any, and tracing is on) told 'c_call' of f first, then 'c_return'
// or, with the error kept unless the profile function raises,
// 'c_exception'; at the thread's current frame.
Object profiled_call(PyObject* f, Object (*call)(void*), void* context);

template <typename Call>
Object c_traced(PyObject* f, Call&& call) {
  PyThreadState* thread = PyThreadState_GET();
  if (!thread->use_tracing || !thread->c_profilefunc) return call();
  return profiled_call(f, [](void* c) { return (*static_cast<Call*>(c))(); }, &call);
}

}  // namespace pyl
