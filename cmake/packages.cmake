# SPDX-License-Identifier: MIT
# cpack makes a .deb of a native build and a .zip of the Windows one.
set(CPACK_PACKAGE_CONTACT ${SUBSET_MAINTAINERS})
set(CPACK_PACKAGE_VERSION ${SUBSET_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION [[
subset reads two pairs of integer sequences from standard input, 3 and 6
values, then 4 and 5, and says for each pair, in Portuguese, whether every
value of the first sequence occurs in the second. It reads large input at
the speed of the machine, tells which value it could not read and why, and
exits with a status that says whether all went well.]])
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/scripts/package_time.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/scripts/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/scripts/package_modes.cmake)
set(CPACK_SUBSET_COMMIT_TIME ${SUBSET_COMMIT_TIME})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR DEB)
  # One package of the program and Debian's own files, which a plain
  # install leaves out.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified debian)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # A build for another architecture is that architecture's package, and
  # its name says so, as the native one's does.
  if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SUBSET_ARCHITECTURE})
  endif()
endif()
include(CPack)
