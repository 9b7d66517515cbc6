# pyx_no_exceptions(<target>): compiled without C++ exceptions, so that the
# compiler refuses any throw, try or catch in the target's own code.
function(pyx_no_exceptions target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /EHs-c-)
    target_compile_definitions(${target} PRIVATE _HAS_EXCEPTIONS=0)
  else()
    target_compile_options(${target} PRIVATE -fno-exceptions)
  endif()
endfunction()

# pyx_extension(<target> OUTPUT_DIR <dir> SOURCES ... [LIBS ...] [NO_EXCEPTIONS]
#               [MODULE <name>] [LAYER <library>])
# Builds a Python 2.7 extension module <name> (default: the target's name)
# that exports nothing but init<name>, linked with the layer <library>
# (default pyl); NO_EXCEPTIONS: its sources are compiled without C++
# exceptions.
function(pyx_extension name)
  cmake_parse_arguments(ARG "NO_EXCEPTIONS" "OUTPUT_DIR;MODULE;LAYER" "SOURCES;LIBS" ${ARGN})
  set(module ${name})
  if(ARG_MODULE)
    set(module ${ARG_MODULE})
  endif()
  set(layer pyl)
  if(ARG_LAYER)
    set(layer ${ARG_LAYER})
  endif()
  if(PYX_WINDOWS)
    pyx_windows_extension(${name} ${ARG_OUTPUT_DIR} "${ARG_SOURCES}" "${ARG_LIBS}" ${module} ${layer})
    if(ARG_NO_EXCEPTIONS)
      pyx_no_exceptions(${name}_objects)
    endif()
    return()
  endif()
  Python2_add_library(${name} MODULE ${ARG_SOURCES})
  if(ARG_NO_EXCEPTIONS)
    pyx_no_exceptions(${name})
  endif()
  target_link_libraries(${name} PRIVATE ${layer} ${ARG_LIBS})
  # $<1:...> keeps multi-configuration generators (Visual Studio) from
  # adding a Release/ or Debug/ folder: the module lands in its package.
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${module}
    LIBRARY_OUTPUT_DIRECTORY $<1:${ARG_OUTPUT_DIR}>
    RUNTIME_OUTPUT_DIRECTORY $<1:${ARG_OUTPUT_DIR}>)
  if(MINGW)
    # Nothing to ship beside the module but what Windows has.
    target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(WRITE ${map} "{ global: init${module}; local: *; };\n")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()
