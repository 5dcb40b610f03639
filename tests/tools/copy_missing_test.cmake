# cmake -DSCRIPT=<copy_missing.cmake> -DDEFAULTS=<data/common> -DWORK=<scratch folder> -P copy_missing_test.cmake
# A printer device the user set in the basin directory survives the copy; a missing preference
# file gets the default.
cmake_minimum_required(VERSION 3.20)
set(user_printer "\"/home/user/prints.txt\"\r\n")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/LPT.DAT" "${user_printer}")
execute_process(COMMAND ${CMAKE_COMMAND} "-DFILES=${DEFAULTS}/LPT.DAT;${DEFAULTS}/GWPREF.DAT" "-DDIR=${WORK}"
                        -P "${SCRIPT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "copy_missing.cmake failed: ${status}")
endif()
# Compared as hex: file(READ) as text would drop the carriage returns.
file(READ "${WORK}/LPT.DAT" printer HEX)
file(WRITE "${WORK}/expected" "${user_printer}")
file(READ "${WORK}/expected" expected_printer HEX)
if(NOT printer STREQUAL expected_printer)
  message(FATAL_ERROR "the user's LPT.DAT was replaced by: ${printer}")
endif()
file(READ "${WORK}/GWPREF.DAT" preferences HEX)
file(READ "${DEFAULTS}/GWPREF.DAT" default_preferences HEX)
if(NOT preferences STREQUAL default_preferences)
  message(FATAL_ERROR "the missing GWPREF.DAT was not written with the default: ${preferences}")
endif()
message(STATUS "kept the user's LPT.DAT and wrote the missing GWPREF.DAT")
