# The release archive of the Windows modules with their check kit,
# ${CMAKE_BINARY_DIR}/pyx-quimbra-<version>-win32.zip, written by
# tools/release_archive.py with the build's Python 2.7 after the modules.
# It is written again on every build: the same inputs give the same bytes.
set(PYX_RELEASE_ARCHIVE ${CMAKE_BINARY_DIR}/pyx-quimbra-${PROJECT_VERSION}-win32.zip)
add_custom_target(release_archive ALL
  COMMAND ${Python2_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/release_archive.py
          --modules ${PYX_TREE} --version ${PROJECT_VERSION} --output ${PYX_RELEASE_ARCHIVE}
  BYPRODUCTS ${PYX_RELEASE_ARCHIVE}
  COMMENT "Release archive ${PYX_RELEASE_ARCHIVE}"
  VERBATIM)
add_dependencies(release_archive tablasCatalogo ventanaTituloMedidas)
