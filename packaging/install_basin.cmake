# Run at install time: installs the data files of one built basin folder as plain files (the
# importer's database files there are links into its current database folder).
#   BASIN_DIR  the built basin folder     DESTINATION  the installed one, under the prefix
#   SKIPPED    names never installed (a session's files, the settings installed from defaults)
file(GLOB entries LIST_DIRECTORIES false "${BASIN_DIR}/*")
set(installed 0)
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  list(FIND SKIPPED "${name}" skipped)
  if(name MATCHES "[.](DAT|dat|GIF|gpkg)$" AND skipped EQUAL -1)
    get_filename_component(file "${entry}" REALPATH)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DESTINATION}" TYPE FILE RENAME "${name}" FILES "${file}")
    math(EXPR installed "${installed} + 1")
  endif()
endforeach()
if(installed EQUAL 0)
  message(FATAL_ERROR "The basin folder ${BASIN_DIR} is not built: build the project before installing it")
endif()
