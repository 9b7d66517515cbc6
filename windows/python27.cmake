# The interpreter the Windows modules are built for, the application's
# CPython 2.7 for 32-bit Windows, without it being on this machine:
# - Python2::Module: Python 2.7's headers (this machine's, or those in
#   PYX_PYTHON27_HEADERS) with our pyconfig.h for that build instead of theirs;
# - python27.dll's import library, made from the C API names the modules'
#   objects import (pyx_python27_import_library, once all modules are known).
set(PYX_PYTHON27_HEADERS "" CACHE PATH
    "Folder of Python 2.7's headers (Python.h); empty: the headers of the Python 2.7 found")
if(NOT PYX_PYTHON27_HEADERS)
  execute_process(
    COMMAND ${Python2_EXECUTABLE} -c "import sysconfig; print(sysconfig.get_paths()['include'])"
    OUTPUT_VARIABLE _headers OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot ask ${Python2_EXECUTABLE} where its headers are")
  endif()
  set(PYX_PYTHON27_HEADERS ${_headers})
endif()
if(NOT EXISTS ${PYX_PYTHON27_HEADERS}/Python.h OR NOT EXISTS ${PYX_PYTHON27_HEADERS}/patchlevel.h)
  message(FATAL_ERROR "no Python.h in ${PYX_PYTHON27_HEADERS}: set PYX_PYTHON27_HEADERS to Python 2.7's headers")
endif()
file(STRINGS ${PYX_PYTHON27_HEADERS}/patchlevel.h _version REGEX "^#define PY_VERSION[ \t]")
if(NOT _version MATCHES "\"2\\.7")
  message(FATAL_ERROR "the headers in ${PYX_PYTHON27_HEADERS} are not Python 2.7's (${_version})")
endif()
message(STATUS "Python 2.7 headers for Windows: ${PYX_PYTHON27_HEADERS} with windows/include/pyconfig.h")

# Python.h includes "pyconfig.h" from its own folder first: the headers are
# copied without theirs, beside ours.
set(PYX_PYTHON27_DIR ${CMAKE_BINARY_DIR}/python27-win32)
set(_include ${PYX_PYTHON27_DIR}/include)
# Copied again only when the headers come from elsewhere: unchanged copies
# keep their times, so a new configure rebuilds nothing.
if(NOT "${PYX_PYTHON27_HEADERS}" STREQUAL "${_PYX_PYTHON27_STAGED_FROM}")
  file(REMOVE_RECURSE ${_include})
  set(_PYX_PYTHON27_STAGED_FROM ${PYX_PYTHON27_HEADERS} CACHE INTERNAL "headers copied into python27-win32")
endif()
file(COPY ${PYX_PYTHON27_HEADERS}/ DESTINATION ${_include}
     FILES_MATCHING PATTERN "*.h" PATTERN "pyconfig.h" EXCLUDE)
configure_file(${CMAKE_SOURCE_DIR}/windows/include/pyconfig.h ${_include}/pyconfig.h COPYONLY)

add_library(Python2::Module INTERFACE IMPORTED)
set_target_properties(Python2::Module PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_include})

set(PYX_PYTHON27_DEF ${PYX_PYTHON27_DIR}/python27.def)
set(PYX_PYTHON27_IMPORTS ${PYX_PYTHON27_DIR}/libpython27.a)

# pyx_windows_extension(<target> <output dir> <sources> <libs> <module> <layer>):
# <module>.pyd, exporting init<module> alone (the only symbol marked
# dllexport), linked with the layer library <layer>, with the C++ and GCC
# runtimes linked in.
function(pyx_windows_extension name output_dir sources libs module layer)
  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PRIVATE ${layer} ${libs})
  add_library(${name} MODULE $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PRIVATE ${layer} ${libs} ${PYX_PYTHON27_IMPORTS})
  target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
  set_property(GLOBAL APPEND PROPERTY PYX_WINDOWS_LAYERS ${layer})
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${module} PREFIX "" SUFFIX ".pyd"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    RUNTIME_OUTPUT_DIRECTORY ${output_dir}
    LINK_DEPENDS ${PYX_PYTHON27_IMPORTS})
  set_property(GLOBAL APPEND PROPERTY PYX_WINDOWS_EXTENSIONS ${name})
endfunction()

# python27.def lists what the modules and the layer import from python27.dll
# (their objects' undefined __imp__ names); dlltool makes the import library.
function(pyx_python27_import_library)
  get_property(_extensions GLOBAL PROPERTY PYX_WINDOWS_EXTENSIONS)
  get_property(_layers GLOBAL PROPERTY PYX_WINDOWS_LAYERS)
  list(REMOVE_DUPLICATES _layers)
  set(_objects "")
  set(_targets "")
  foreach(_name ${_extensions})
    list(APPEND _objects $<TARGET_OBJECTS:${_name}_objects>)
    list(APPEND _targets ${_name}_objects)
  endforeach()
  foreach(_layer ${_layers})
    list(APPEND _objects $<TARGET_FILE:${_layer}>)
    list(APPEND _targets ${_layer})
  endforeach()
  add_custom_command(
    OUTPUT ${PYX_PYTHON27_DEF} ${PYX_PYTHON27_IMPORTS}
    COMMAND ${Python2_EXECUTABLE} ${CMAKE_SOURCE_DIR}/windows/python27_def.py
            --nm ${PYX_NM} --dlltool ${PYX_DLLTOOL} --headers ${_include}
            --def ${PYX_PYTHON27_DEF} --lib ${PYX_PYTHON27_IMPORTS}
            ${_objects}
    DEPENDS ${_targets} ${_objects} ${CMAKE_SOURCE_DIR}/windows/python27_def.py
    COMMENT "python27.dll import library from the names the modules import"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(python27_imports DEPENDS ${PYX_PYTHON27_IMPORTS})
  foreach(_name ${_extensions})
    add_dependencies(${_name} python27_imports)
  endforeach()
endfunction()

if(NOT PYX_NM OR NOT PYX_DLLTOOL)
  message(FATAL_ERROR "the toolchain's nm and dlltool are needed (binutils-mingw-w64-i686)")
endif()
