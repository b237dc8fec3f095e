# SPDX-License-Identifier: GPL-3.0-or-later
# Everything installed around the two executables (which install themselves):
# the launcher, icon and AppStream data of the window, the manual pages, the
# README with the pages of docs/ and their pictures, and the Debian package
# that CPack builds from all of it.
#
#   cmake --install <build> [--prefix DIR]
#   cd <build> && cpack -G DEB        -> trefomat_<version>-1_<arch>.deb

set(TREFOMAT_APP_ID cz.trefomat.Trefomat)
set(_trefomat_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_trefomat_man_dir ${PROJECT_BINARY_DIR}/man)

# Manual pages carry the project version and are installed gzip-compressed, as
# Debian expects; without gzip they go in as they are.
find_program(TREFOMAT_GZIP gzip)
mark_as_advanced(TREFOMAT_GZIP)

function(trefomat_install_man_page name)
  set(page ${_trefomat_man_dir}/${name}.1)
  configure_file(${_trefomat_packaging}/${name}.1.in ${page} @ONLY)
  if(TREFOMAT_GZIP)
    # -n leaves the name and time stamp out, so equal pages give equal files.
    execute_process(COMMAND ${TREFOMAT_GZIP} -9 -n -f -k ${page} RESULT_VARIABLE failed)
    if(NOT failed)
      set(page ${page}.gz)
    endif()
  endif()
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(TARGET trefomat-batch)
  trefomat_install_man_page(trefomat-batch)
  # Where the manual page says: the tools that split a sweep over machines.
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/horizon-merge
                   ${PROJECT_SOURCE_DIR}/scripts/horizon-slurm.sh
          DESTINATION ${CMAKE_INSTALL_DATADIR}/trefomat)
endif()

# The module goes where Debian's python3 looks for packages of the system
# (the sysconfig of Debian's python3 names /usr/local's, which is the
# administrator's); another system names its own with
# -DTREFOMAT_PYTHON_INSTALL_DIR=..., relative to the prefix.
if(TARGET _trefomat)
  set(TREFOMAT_PYTHON_INSTALL_DIR lib/python3/dist-packages CACHE STRING
      "Where the Python package trefomat is installed, relative to the prefix")
  install(TARGETS _trefomat LIBRARY DESTINATION ${TREFOMAT_PYTHON_INSTALL_DIR}/trefomat)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/python/trefomat/
          DESTINATION ${TREFOMAT_PYTHON_INSTALL_DIR}/trefomat FILES_MATCHING PATTERN "*.py")
endif()

if(TARGET trefomat)
  trefomat_install_man_page(trefomat)
  install(FILES ${_trefomat_packaging}/${TREFOMAT_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_trefomat_packaging}/${TREFOMAT_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${_trefomat_packaging}/${TREFOMAT_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The README links its pages and pictures as docs/...: they keep that layout
# under the doc dir, so every relative link works there as in the repository.
if(EXISTS ${PROJECT_SOURCE_DIR}/README.md)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/docs)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
          FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.ipynb")
endif()
# GPL-3.0-or-later, stated where Debian looks for it; the full text is the
# system's own copy in /usr/share/common-licenses.
install(FILES ${_trefomat_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package ---------------------------------------------------------

set(CPACK_PACKAGE_NAME trefomat)
set(CPACK_PACKAGE_VENDOR "The Trefomat developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Trefomat maintainers <maintainers@trefomat.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://code.example.org/trefomat/trefomat")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "billiard simulation that shows how chaos grows")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Trefomat animates balls on a frictionless billiard table, exactly from one
collision to the next. The table holds two copies of the same two-ball game
that differ only in that one ball starts 0.1 units further right, and shows
how that difference grows until the two games have nothing in common. It
keeps an editable log of the ball positions at every collision, which can be
saved, opened again and drawn as trajectories, and it can record the distance
between corresponding balls. The window is in Czech.

The package also contains trefomat-batch, which runs the same simulation from
the command line and writes the same log.]=])
if(TARGET _trefomat)
  string(APPEND CPACK_PACKAGE_DESCRIPTION [=[

The Python module trefomat gives the same runs and measurements to Python 3,
as numpy arrays and pandas tables.]=])
endif()

set(CPACK_GENERATOR DEB)  # installs under /usr
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the executables link against become the dependencies, with the
# versions the build machine's packages declare (dpkg-shlibdeps, from dpkg-dev).
# Qt's X11 platform plugin, which no linker sees, comes with libqt6gui6.
find_program(TREFOMAT_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(TREFOMAT_DPKG_SHLIBDEPS)
if(TREFOMAT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found: the Debian package gets a fixed list of dependencies")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libqt6core6 (>= 6.4)")
  if(TARGET trefomat)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4)"
           ", libqt6charts6 (>= 6.4), libqt6concurrent6 (>= 6.4), libqt6svg6 (>= 6.4), libgif7")
  endif()
endif()

# The extension is built for one minor version of Python (its file name says
# which), and reads and returns numpy arrays and pandas tables; none of that
# is a library a linker sees.
if(TARGET _trefomat)
  math(EXPR _trefomat_python_minor "${Python3_VERSION_MINOR} + 1")
  set(_trefomat_python_deps
      "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})"
      "python3 (<< ${Python3_VERSION_MAJOR}.${_trefomat_python_minor})"
      python3-numpy python3-pandas)
  list(JOIN _trefomat_python_deps ", " _trefomat_python_deps)
  if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${_trefomat_python_deps}")
  else()
    # dpkg-shlibdeps' list is appended to this one.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_trefomat_python_deps}")
  endif()
endif()

# Qt's own texts (dialogs, buttons) in the user's language; the window works
# in English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# `cpack --config CPackSourceConfig.cmake`: the sources without builds and VCS data.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME trefomat-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "\\\\.user$")

include(CPack)
