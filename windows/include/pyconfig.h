/* pyconfig.h of the interpreter the application runs on: CPython 2.7 for
 * 32-bit Windows as released (built with MSVC, python27.dll, narrow unicode).
 * Python's other headers are the same on every platform; this file says what
 * they need to know about that build, so that modules can be compiled for it
 * with a cross compiler and the headers of any 2.7 install.
 */
#ifndef Py_CONFIG_H
#define Py_CONFIG_H

#if !defined(_WIN32) || defined(_WIN64)
#error "this pyconfig.h describes the 32-bit Windows interpreter"
#endif

/* The platform. */
#define MS_WIN32
#define MS_WINDOWS
#ifndef WIN32
#define WIN32
#endif

/* The interpreter is the shared python27.dll: its functions and data are
 * imported (__declspec(dllimport)) and a module's init function is exported. */
#define Py_ENABLE_SHARED 1
#define HAVE_DECLSPEC_DLL

/* Features of the released build. */
#define WITH_THREAD 1
#define WITH_PYMALLOC 1
#define WITH_DOC_STRINGS 1
#define WITH_CYCLE_GC 1
#define Py_USING_UNICODE 1

/* Narrow unicode: Py_UNICODE is wchar_t, two bytes (UTF-16 code units), and
 * the unicode functions are the PyUnicodeUCS2_* ones. */
#define Py_UNICODE_SIZE 2
#define HAVE_WCHAR_H 1
#define HAVE_USABLE_WCHAR_T 1
#define PY_UNICODE_TYPE wchar_t

/* Sizes on 32-bit Windows (ILP32, wchar_t of two bytes). */
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_LONG_LONG 8
#define SIZEOF_VOID_P 4
#define SIZEOF_SIZE_T 4
#define SIZEOF_WCHAR_T 2
#define SIZEOF_PID_T SIZEOF_INT
#define HAVE_LONG_LONG 1
#define PY_LONG_LONG long long
#define PY_LLONG_MIN LLONG_MIN
#define PY_LLONG_MAX LLONG_MAX
#define PY_ULLONG_MAX ULLONG_MAX
#define PY_FORMAT_LONG_LONG "I64"
#define DOUBLE_IS_LITTLE_ENDIAN_IEEE754 1

/* What the compiler's C library offers, as far as the headers ask (pymath.h
 * declares copysign, hypot and round itself where they are missing). */
#define HAVE_STDDEF_H 1
#define HAVE_ERRNO_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_PROTOTYPES 1
#define HAVE_COPYSIGN 1
#define HAVE_HYPOT 1
#define HAVE_ROUND 1
#define LONG_BIT 32

/* As the interpreter's own header does for GCC (the C runtime's name): kept,
 * so that this build meets what the application's developers meet. C++'s
 * <cmath> and <math.h> must then be read before Python.h (src/pyl/python.h). */
#if defined(__GNUC__)
#define hypot _hypot
#endif

/* The compiler in use must agree with the sizes above. */
#if defined(__GNUC__)
#if __SIZEOF_INT__ != SIZEOF_INT || __SIZEOF_LONG__ != SIZEOF_LONG || \
    __SIZEOF_LONG_LONG__ != SIZEOF_LONG_LONG || __SIZEOF_POINTER__ != SIZEOF_VOID_P || \
    __SIZEOF_SIZE_T__ != SIZEOF_SIZE_T || __SIZEOF_WCHAR_T__ != SIZEOF_WCHAR_T
#error "the compiler's type sizes are not those of 32-bit Windows"
#endif
#endif

#endif /* Py_CONFIG_H */
