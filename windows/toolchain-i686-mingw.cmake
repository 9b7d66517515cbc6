# Cross compiling for the application's platform, 32-bit Windows, with
# mingw-w64 for i686 (Debian's g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(_triplet i686-w64-mingw32)
# The win32 thread model: nothing to link but Windows' own DLLs.
find_program(CMAKE_CXX_COMPILER NAMES ${_triplet}-g++-win32 ${_triplet}-g++)
if(NOT CMAKE_CXX_COMPILER)
  message(FATAL_ERROR "${_triplet}-g++ was not found: install g++-mingw-w64-i686")
endif()
find_program(CMAKE_RC_COMPILER NAMES ${_triplet}-windres)
find_program(PYX_DLLTOOL NAMES ${_triplet}-dlltool)
find_program(PYX_NM NAMES ${_triplet}-nm)

# Programs (the build's own Python) come from this machine; libraries and
# headers from the target's.
set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
