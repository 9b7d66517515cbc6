#include "own_path.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace pyl {

namespace {

// An address inside this shared object.
char anchor;

}  // namespace

Object own_path() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &anchor, &module))
    return Object();
  // In the ANSI code page, as the interpreter's loader was given the path.
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  if (length == 0 || length >= sizeof path) return Object();  // none, or cut short
  return steal(PyString_FromStringAndSize(path, static_cast<Py_ssize_t>(length)));
#else
  Dl_info info;
  if (!dladdr(&anchor, &info) || !info.dli_fname || !*info.dli_fname) return Object();
  return steal(PyString_FromString(info.dli_fname));
#endif
}

}  // namespace pyl
