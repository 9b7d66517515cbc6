# Other builds of the two modules, made once and kept in the build tree for
# the tests of the kit's --against (tests/against; under wine, windows_against):
#   against/same     the same sources built again, layer included, at -O0
#   against/<plant>  one change planted on purpose (tests/against/plants.py)
#                    in a copy of one source; the module it does not touch
#                    is the release build's, copied
# Each is laid out as the application loads the modules, package files
# included.
set(PYX_AGAINST ${CMAKE_BINARY_DIR}/against)
set(_plants ${CMAKE_SOURCE_DIR}/tests/against/plants.py)
file(GLOB _layer_sources ${CMAKE_SOURCE_DIR}/src/pyl/*.cpp)
set(_sources_tablasCatalogo module.cpp builder.cpp classes.cpp methods.cpp)
set(_sources_ventanaTituloMedidas module.cpp construction.cpp handlers.cpp)
set(_folder_tablasCatalogo pyx/Quimbra)
set(_folder_ventanaTituloMedidas pyx/Quimbra/panelesComunes)
if(PYX_WINDOWS)
  set(_suffix .pyd)
  set(_PYX_OBJECTS _objects)   # where a Windows module's compile options go
else()
  set(_suffix .so)
  set(_PYX_OBJECTS "")
endif()
set(_unoptimised $<IF:$<CXX_COMPILER_ID:MSVC>,/Od,-O0>)

add_library(pyl_unoptimised STATIC ${_layer_sources})
target_include_directories(pyl_unoptimised PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pyl_unoptimised PUBLIC Python2::Module)
target_compile_options(pyl_unoptimised PRIVATE ${_unoptimised})
pyx_no_exceptions(pyl_unoptimised)

file(COPY ${CMAKE_SOURCE_DIR}/package/pyx DESTINATION ${PYX_AGAINST}/same)
foreach(_module tablasCatalogo ventanaTituloMedidas)
  list(TRANSFORM _sources_${_module} PREPEND ${CMAKE_SOURCE_DIR}/src/${_module}/ OUTPUT_VARIABLE _sources)
  pyx_extension(against_same_${_module} MODULE ${_module} LAYER pyl_unoptimised NO_EXCEPTIONS
    OUTPUT_DIR ${PYX_AGAINST}/same/${_folder_${_module}} SOURCES ${_sources})
  target_compile_options(against_same_${_module}${_PYX_OBJECTS} PRIVATE ${_unoptimised})
endforeach()

execute_process(COMMAND ${Python2_EXECUTABLE} -B ${_plants} --list
                OUTPUT_VARIABLE _listed OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "tests/against/plants.py --list failed")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_plants})
string(REPLACE "\n" ";" _listed "${_listed}")
foreach(_line ${_listed})
  string(REPLACE " " ";" _line "${_line}")
  list(GET _line 0 _plant)
  list(GET _line 1 _module)
  list(GET _line 2 _file)
  set(_build ${PYX_AGAINST}/${_plant})
  set(_copy ${CMAKE_BINARY_DIR}/against-sources/${_plant}/${_file})
  add_custom_command(
    OUTPUT ${_copy}
    COMMAND ${Python2_EXECUTABLE} -B ${_plants} ${_plant} ${CMAKE_SOURCE_DIR}/src/${_module}/${_file} ${_copy} ${_build}
    DEPENDS ${_plants} ${CMAKE_SOURCE_DIR}/src/${_module}/${_file}
    COMMENT "Planted change ${_plant} in a copy of src/${_module}/${_file}"
    VERBATIM)
  list(TRANSFORM _sources_${_module} PREPEND ${CMAKE_SOURCE_DIR}/src/${_module}/ OUTPUT_VARIABLE _sources)
  list(REMOVE_ITEM _sources ${CMAKE_SOURCE_DIR}/src/${_module}/${_file})
  pyx_extension(against_${_plant}_${_module} MODULE ${_module} NO_EXCEPTIONS
    OUTPUT_DIR ${_build}/${_folder_${_module}} SOURCES ${_sources} ${_copy})
  # the copy's includes are its source folder's
  get_filename_component(_original_dir ${CMAKE_SOURCE_DIR}/src/${_module}/${_file} DIRECTORY)
  target_include_directories(against_${_plant}_${_module}${_PYX_OBJECTS} PRIVATE ${CMAKE_SOURCE_DIR}/src/${_module}
                             ${_original_dir})
  file(COPY ${CMAKE_SOURCE_DIR}/package/pyx DESTINATION ${_build})
  # the module the plant leaves alone: the release build's
  foreach(_other tablasCatalogo ventanaTituloMedidas)
    if(NOT _other STREQUAL _module)
      set(_copied ${_build}/${_folder_${_other}}/${_other}${_suffix})
      add_custom_command(
        OUTPUT ${_copied}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${_other}> ${_copied}
        DEPENDS ${_other}
        VERBATIM)
      add_custom_target(against_${_plant} ALL DEPENDS ${_copied} against_${_plant}_${_module})
    endif()
  endforeach()
endforeach()
