// The end of a Python 2 `except:` clause that swallows the error, as the
// interpreter handles it (set_exc_info and reset_exc_info in
// Python/ceval.c):
// - the traceback first gains the entry of the function that catches, at
//   the line of the statement that failed, as the failure passes through
//   that function's frame on its way to the handler, where the trace
//   function is told of it ('exception', at the def's frame that runs the
//   body; an error of the trace function's is what the clause handles);
// - the exception, normalised, becomes the thread's exception being handled
//   (sys.exc_info(), and its copies sys.exc_type, sys.exc_value and
//   sys.exc_traceback), the thread's earlier one kept aside ("no
//   exception" kept as a type of None);
// - it stays so after the clause, until the function returns (2.7 clears
//   nothing at the end of an except clause): code called meanwhile, a
//   __del__ or a weakref callback included, sees it, and sys.exc_clear()
//   clears it for the rest of the function;
// - when the function returns, the earlier one is put back, in the thread
//   then in sys, and only then is the handled one let go.
// A Handled lives from the except clause to the return of the function that
// catches.
#pragma once
#include "python.h"

#include "frame.h"

namespace pyl {

class Handled {
 public:
  // Takes the error that is set, with at's entry added.
  explicit Handled(const Place& at);
  // Puts the caller's exception back, keeping any error that is set.
  ~Handled();
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

 private:
  PyObject* type_;
  PyObject* value_;
  PyObject* traceback_;
};

}  // namespace pyl
