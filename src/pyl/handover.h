// The defs made at import whose code hands over to a C++ body (the
// initialisers, initialiser.h; the methods, method_def.h): their code, the
// entry it runs the body through, and the body's failure handed back to the
// def's frame.
//
// Every such def has the same code, for its n locals (its parameters, a
// **kwargs among them) and one local more, `handed`, which no parameter
// can be named:
//    0 LOAD_CONST     1 (the body's entry)
//    3 FOR_ITER       handed        the body run on the frame's locals
//    6 RETURN_VALUE                 the body's result
//  handed:
//    7 LOAD_FAST      n (handed)
//   10 DELETE_FAST    n
//   13 UNPACK_SEQUENCE 3
//   16 END_FINALLY
//   17 LOAD_CONST     0 (None)
//   20 RETURN_VALUE
// The entry, the iterator FOR_ITER advances, runs the body and gives its
// result, or ends after it put the body's failure in `handed`.
//
// What the interpreter does, which this relies on (CPython 2.7's
// Python/ceval.c, the same from 2.7.0 to 2.7.18):
// - FOR_ITER calls the tp_iternext of the object on top of the stack
//   directly: no recursion level, no trace or profile event (a call of a
//   PyCFunction would give a profiler 'c_call' and 'c_return' events inside
//   the def's frame, which the source's def does not give). A result is
//   pushed above the iterator; NULL with no error set (or StopIteration,
//   cleared) pops the iterator and jumps; NULL with any other error unwinds
//   as an opcode's failure does. So the result needs no test of what it is.
// - f_lasti is the offset of the opcode being run while it runs (set before
//   each opcode that no PREDICT jumps to; only GET_ITER predicts FOR_ITER).
// - LOAD_FAST of a local that is not bound (a trace function's 'call'
//   event can delete it from f_locals, which the trampoline writes back)
//   fails with UnboundLocalError "local variable '<name>' referenced
//   before assignment".
// - A failure an opcode returns as NULL gets a traceback entry of the frame
//   (PyTraceBack_Here runs for every WHY_EXCEPTION), besides the method's
//   own: so the failure is handed back as (type, value, traceback) and
//   END_FINALLY raises it again, which restores an exception class (or
//   string) with its value and traceback as they are and unwinds as a
//   re-raise (WHY_RERAISE): no entry for the frame, no 'exception' event
//   for a tracer. A frame's stack left with items is released with it.
// `handed` is cleared as soon as it is read: the frame, which a traceback's
// frames may have as their back, must not hold the traceback once it is
// raised again (a cycle, which would keep the locals alive until a
// collection).
#pragma once
#include "python.h"

#include "function.h"
#include "object.h"

namespace pyl {

// Where the def's frame stands while the body runs, and where it returns:
// at RETURN_VALUE after a result, at END_FINALLY after a failure handed
// back.
constexpr int kBodyOffset = 3;
constexpr int kReturnOffset = 6;
constexpr int kReraiseOffset = 16;

// A body as the def's frame runs it: the frame's locals before `handed`,
// each bound, held while it runs as LOAD_FAST would hold them on the
// frame's stack. It returns the result, or fails as the C API does.
using FrameBody = Object (*)(const Function& fn, PyObject* const* locals);

// What a def of a kind is: its body, how many of its locals are positional
// parameters, and whether the last is a **kwargs (CO_VARKEYWORDS in flags).
struct DefKind {
  FrameBody body;
  int argcount;
  int flags;
};

// def <name>(<names>): the def of `function` (a Function, released on
// failure), for a class namespace of the site, with the locals named
// `names` (count of them) and the defaults given (a tuple, or NULL); its
// frames show `line`.
Object make_handing_def(const DefKind& kind, Object function, const char* const* names, size_t count,
                        const Site& site, int line, PyObject* defaults);

// The Function whose body `code` runs, when `code` is such a def's of that
// kind (any kind, for the second): its constants are None and an entry of
// ours, and every field that decides what it does is what make_handing_def
// gave it (a code object is immutable, so this holds for good). NULL
// otherwise.
const Function* body_run_by(PyCodeObject* code, FrameBody body);
const Function* body_run_by(PyCodeObject* code);

// Whether `frame` is the frame of a def made at import that runs fn's body:
// the method's own frame, which a frame of the method at a line of its body
// stands in for (frame.h).
bool runs_body_of(PyFrameObject* frame, const Function& fn);

// The body's `<local> = value`, as its source's assignment leaves it in
// the def's frame: the local `index` of the frame running fn's body, when
// that frame is the thread's current one, holds `value` from then on (the
// entry keeps the locals it gave the body). No frame runs it on the class
// call's path of its own: nothing is written then.
void rebind_local(const Function& fn, size_t index, PyObject* value);

// The failure that is set, taken as (type, value, traceback) for
// END_FINALLY, which takes an exception class or a string and a traceback
// (the method's entry makes one). Otherwise, or without memory for the
// tuple, NULL with the error still set: the frame then adds an entry of its
// own, the one case with two.
//
// A re-raise gives the trace function no 'exception' event, where the
// method's own frame would get one at its failing statement; so the
// failure is first shown to it in `frame`, the def's frame, as the
// interpreter's call_exc_trace does: the trace function (sys.settrace's
// trampoline, which hands the event to the frame's f_trace) called with the
// triple unless a trace function is running already; its own error, if it
// raises, handed back in the failure's place.
PyObject* handed_back(PyFrameObject* frame);

}  // namespace pyl
