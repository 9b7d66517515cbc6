# pyx_extension(<name> OUTPUT_DIR <dir> SOURCES ...)
# Builds a Python 2.7 extension module <name> that exports nothing but init<name>.
function(pyx_extension name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(PYX_WINDOWS)
    pyx_windows_extension(${name} ${ARG_OUTPUT_DIR} "${ARG_SOURCES}" "${ARG_LIBS}")
    return()
  endif()
  Python2_add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pyl ${ARG_LIBS})
  # $<1:...> keeps multi-configuration generators (Visual Studio) from
  # adding a Release/ or Debug/ folder: the module lands in its package.
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY $<1:${ARG_OUTPUT_DIR}>
    RUNTIME_OUTPUT_DIRECTORY $<1:${ARG_OUTPUT_DIR}>)
  if(MINGW)
    # Nothing to ship beside the module but what Windows has.
    target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(WRITE ${map} "{ global: init${name}; local: *; };\n")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()
