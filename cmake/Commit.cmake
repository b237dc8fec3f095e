# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the header that names the commit the sources were built from:
# git describe --always --dirty of SOURCE_DIR, or "unknown" when SOURCE_DIR
# is not the top of a checkout (a tarball unpacked inside another repository
# must not take that repository's commit). Run at every build, so that a
# rebuild after a commit records the new one; the header is rewritten only
# when its text changes, so an unchanged tree recompiles nothing.
#   cmake -DSOURCE_DIR=SOURCE -DOUT=HEADER -P Commit.cmake
set(commit unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty
                      OUTPUT_VARIABLE described RESULT_VARIABLE rc
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(rc EQUAL 0 AND described MATCHES "^[-A-Za-z0-9._]+$")
        set(commit "${described}")
      endif()
    endif()
  endif()
endif()
set(text "#define TREFOMAT_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
