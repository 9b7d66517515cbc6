// What the code of a def made at import (initialiser.h, method_def.h)
// shares with the C++ body it hands over to: the opcodes it is written in,
// and the failure of the body handed back to the def's frame.
//
// The body runs inside an opcode of the frame that calls into C without a
// recursion level of its own or a profiler's event (BINARY_SUBSCR of an
// entry of ours, initialiser.h; FOR_ITER over one, method_def.h). A failure it
// returns as NULL would get a traceback entry of the frame (PyTraceBack_Here
// runs for every WHY_EXCEPTION), besides the method's own: so the entry
// returns the failure as (type, value, traceback) and the code raises it
// again with END_FINALLY, which restores an exception class (or string)
// with its value and traceback as they are and unwinds as a re-raise
// (WHY_RERAISE): no entry for the frame, no 'exception' event for a tracer.
// The same in every 2.7 release.
#pragma once
#include "python.h"

namespace pyl {

// The opcodes of 2.7 that the codes are written in.
enum Opcode : unsigned char {
  kPopTop = 1,
  kDupTop = 4,
  kBinarySubscr = 25,
  kReturnValue = 83,
  kEndFinally = 88,
  kUnpackSequence = 92,
  kForIter = 93,
  kLoadConst = 100,
  kBuildTuple = 102,
  kCompareOp = 107,
  kPopJumpIfFalse = 114,
  kPopJumpIfTrue = 115,
  kLoadFast = 124,
  kDeleteFast = 126,
};
constexpr unsigned char kIs = 8;  // COMPARE_OP's argument for `is`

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

struct Function;

// Whether `frame` is the frame of a def made at import that runs fn's body
// (an initialiser's or a method's): the method's own frame, which a frame
// of the method at a line of its body stands in for (frame.h).
bool runs_body_of(PyFrameObject* frame, const Function& fn);

// The same for each kind, from its code (initialiser.cpp, method_def.cpp).
const Function* initialiser_run_by(PyCodeObject* code);
const Function* method_run_by(PyCodeObject* code);

}  // namespace pyl
