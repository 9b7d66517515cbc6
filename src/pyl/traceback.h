// Traceback entries for C++ code, shown like those of Python functions.
//
// Each function of ours has one code object, made with the function: named
// after it, in its source file, with co_firstlineno 0 and a line table of
// (1, 1) byte pairs shared by all, so that the line the interpreter
// computes for an instruction offset L (PyCode_Addr2Line, which 2.7's
// tracebacks use through PyFrame_GetLineNumber) is L itself. An entry is a
// frame of that code with f_lasti (and f_lineno) set to the failing line.
// The first frame of a code is made with the code and let go at once: the
// code keeps it (its zombie frame) for the next PyFrame_New, so that the
// error path does not need to allocate one.
#pragma once
#include "python.h"

#include "object.h"

namespace pyl {

// The code object for entries "File <file>, line N, in <function>"
// (function and file are str objects); NULL with the error set when it
// cannot be made. A function's code has kFunctionCode's flags, as a def's
// has: the locals of its frames are their own (f_locals a dict made when
// read, empty), never the module's namespace, so that a debugger assigning
// a name in an entry does not rebind a global. A module body's code has
// none: its frame's locals are its globals.
constexpr int kFunctionCode = CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE;
Object entry_code(PyObject* function, const char* file, PyObject* globals, int flags);

// Adds an entry of `code` at `line` to the traceback of the error that is
// set (a SystemError if none is). Never fails: if the entry cannot be made,
// the original error stays as it was, without it. No entry for a line of 0
// or less (a failure before the body, as argument binding).
void add_traceback(PyObject* code, PyObject* globals, int line);

// Puts a frame of such a code at `line`: the line its traceback entry, the
// warnings machinery and f_lineno show.
void at_line(PyFrameObject* frame, int line);

}  // namespace pyl
