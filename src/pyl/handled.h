// The end of a Python 2 `except:` clause that swallows the error: the
// exception stays the one sys.exc_info() reports until the function that
// caught it returns; then the caller's comes back.
#pragma once
#include "python.h"

namespace pyl {

class Handled {
 public:
  // Takes the error that is set (normalised, as the interpreter hands it to
  // an except clause) and makes it the exception being handled.
  Handled();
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
