// The one place the interpreter's headers are included from.
#pragma once
// The C++ maths headers come first: the Windows interpreter's pyconfig.h
// defines hypot as _hypot for GCC, which breaks <cmath>, and the <math.h>
// that Python.h includes, when they are read after it.
#include <cmath>
#include <math.h>

#include <Python.h>
#include <frameobject.h>
