# SPDX-License-Identifier: MIT
# The version of the tree being built, and the time it carries, from git or,
# in a source tarball, from what the tarball's maker took from git
# (dist-info.cmake). The commit that last changed project()'s VERSION line
# makes a release and builds that version; any later commit builds the
# release's version, then "+git", the day and the commit, which Debian
# orders after the release: 1.1+git20261221.694001f.
#   SUBSET_VERSION      the version the packages, manuals and subset.exe say
#   SUBSET_COMMIT_TIME  the commit's time, in seconds since 1970, or empty
set(SUBSET_VERSION ${PROJECT_VERSION})
set(SUBSET_COMMIT_TIME "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  # git, run in the source folder; the output in the variable out.
  function(git out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${GIT_EXECUTABLE} ${ARGN}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE text
      OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(text "")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  git(head rev-parse HEAD)
  git(release log -1 --format=%H -G "^project\\(${PROJECT_NAME} VERSION "
    -- CMakeLists.txt)
  git(SUBSET_COMMIT_TIME log -1 --format=%ct)
  if(head AND NOT head STREQUAL release)
    git(day log -1 --format=%cd --date=format-local:%Y%m%d)
    git(short rev-parse --short=7 HEAD)
    set(SUBSET_VERSION ${PROJECT_VERSION}+git${day}.${short})
  endif()
  # Again where HEAD moves: a commit, a checkout.
  git(moves rev-parse --git-path logs/HEAD)
  if(moves AND EXISTS ${PROJECT_SOURCE_DIR}/${moves})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${moves})
  endif()
elseif(EXISTS ${PROJECT_SOURCE_DIR}/dist-info.cmake)
  include(${PROJECT_SOURCE_DIR}/dist-info.cmake)
else()
  message(WARNING "Neither git nor dist-info.cmake: the version is ${PROJECT_VERSION}, and the packages get the time of packing.")
endif()
