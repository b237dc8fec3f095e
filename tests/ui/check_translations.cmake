# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the committed catalogue is what lupdate makes of the sources: runs
# lupdate, as the trefomat_ui_lupdate target does, on a copy of the catalogue
# and compares the two.
#
#   cmake -DCONFIG=<file> -DWORK_DIR=<folder> -P check_translations.cmake
#
# CONFIG sets LUPDATE, TS_FILE and the lists SOURCES, INCLUDES and OPTIONS
# (written by tests/ui/CMakeLists.txt from what ui/CMakeLists.txt gives lupdate).
include("${CONFIG}")

get_filename_component(name "${TS_FILE}" NAME)
set(copy "${WORK_DIR}/${name}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY_FILE "${TS_FILE}" "${copy}")

set(include_args)
foreach(dir IN LISTS INCLUDES)
  list(APPEND include_args "-I${dir}")
endforeach()
execute_process(
  COMMAND "${LUPDATE}" -silent ${OPTIONS} ${include_args} ${SOURCES} -ts "${copy}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()

file(READ "${TS_FILE}" committed)
file(READ "${copy}" current)
if(committed STREQUAL current)
  message(STATUS "${name} is current")
  return()
endif()

find_program(DIFF diff)
if(DIFF)
  execute_process(COMMAND "${DIFF}" -u "${TS_FILE}" "${copy}")
endif()
message(FATAL_ERROR
  "${TS_FILE} is not what lupdate makes of the sources"
  "; the changes it needs are above. Update it with\n"
  "  cmake --build build --target trefomat_ui_lupdate\n"
  "translate what it marks unfinished that needs a translation (Qt Linguist, "
  "or by hand), and commit it.")
