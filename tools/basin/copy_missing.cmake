# cmake -DFILES=<file;file...> -DDIR=<directory> -P copy_missing.cmake
# Copies each file into DIR only where DIR has no file of that name yet: the user's own printer
# and preference settings survive every rebuild, and a deleted one comes back as the default.
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  if(NOT EXISTS "${DIR}/${name}")
    file(COPY "${file}" DESTINATION "${DIR}")
  endif()
endforeach()
