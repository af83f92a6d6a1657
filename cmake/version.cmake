# SPDX-License-Identifier: MIT
# The version of the tree being built, and the time it carries:
#   SUBSET_VERSION      the version the packages, manuals and subset.exe say
#   SUBSET_COMMIT_TIME  the commit's time, in seconds since 1970, or empty
# taken, first that applies, from
#   - the command line: -DSUBSET_VERSION=V, with SOURCE_DATE_EPOCH's time;
#   - git: the release is the commit that made project()'s VERSION what it
#     is now, and builds that version; the Nth commit after it builds
#     VERSION+gitN.YYYYMMDD.COMMIT, which Debian orders after the release
#     and after every commit before it, whatever their days;
#   - dist-info.cmake, in the source release, which its maker took from git;
#   - archive-info.cmake, which git archive fills in with its commit;
# and where the history is not there to tell (a shallow clone, a git
# archive, a tree with neither), VERSION+unknown, with the commit where it
# is known: never the release's own version.
set(SUBSET_COMMIT_TIME "")
set(SUBSET_VERSION_IS_KNOWN TRUE)

function(subset_unknown_version commit)
  set(version ${PROJECT_VERSION}+unknown)
  if(commit)
    string(SUBSTRING ${commit} 0 7 commit)
    string(APPEND version .${commit})
  endif()
  set(SUBSET_VERSION ${version} PARENT_SCOPE)
  set(SUBSET_VERSION_IS_KNOWN FALSE PARENT_SCOPE)
endfunction()

# git, run in the source folder; the output in the variable out.
function(subset_git out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${GIT_EXECUTABLE} ${ARGN}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE text
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/archive-info.cmake)
find_package(Git QUIET)
if(DEFINED CACHE{SUBSET_VERSION})
  set(SUBSET_VERSION $CACHE{SUBSET_VERSION})
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SUBSET_COMMIT_TIME $ENV{SOURCE_DATE_EPOCH})
  endif()
elseif(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  subset_git(head rev-parse HEAD)
  subset_git(SUBSET_COMMIT_TIME log -1 --format=%ct)
  subset_git(shallow rev-parse --is-shallow-repository)
  # The last commit that changed how often the version's value stands in
  # project(): the one that made it what it is now.
  string(REPLACE "." "\\." value "${PROJECT_VERSION}")
  subset_git(release log -1 --format=%H --pickaxe-regex
    "-S^project\\(${PROJECT_NAME} VERSION ${value}([^0-9.]|$)" -- CMakeLists.txt)
  if(shallow STREQUAL "true" OR NOT release)
    subset_unknown_version("${head}")
  elseif(NOT head STREQUAL release)
    subset_git(count rev-list --count ${release}..HEAD)
    subset_git(day log -1 --format=%cd --date=format-local:%Y%m%d)
    subset_git(short rev-parse --short=7 HEAD)
    set(SUBSET_VERSION ${PROJECT_VERSION}+git${count}.${day}.${short})
  else()
    set(SUBSET_VERSION ${PROJECT_VERSION})
  endif()
  # Again where HEAD moves: a commit, a checkout.
  subset_git(moves rev-parse --git-path logs/HEAD)
  if(moves AND EXISTS ${PROJECT_SOURCE_DIR}/${moves})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${moves})
  endif()
elseif(EXISTS ${PROJECT_SOURCE_DIR}/dist-info.cmake)
  include(${PROJECT_SOURCE_DIR}/dist-info.cmake)
elseif(SUBSET_ARCHIVE_COMMIT MATCHES "^[0-9a-f]+$")
  subset_unknown_version(${SUBSET_ARCHIVE_COMMIT})
  set(SUBSET_COMMIT_TIME ${SUBSET_ARCHIVE_TIME})
else()
  subset_unknown_version("")
endif()

if(NOT SUBSET_VERSION_IS_KNOWN)
  set(when "")
  if(NOT SUBSET_COMMIT_TIME AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(when ", and the packages get the time of packing")
  endif()
  message(WARNING "This tree does not hold the history that tells its version "
    "(a shallow clone, a git archive, a copy without .git): it builds "
    "${SUBSET_VERSION}${when}. Build from a full clone or the source "
    "release, or give the version with -DSUBSET_VERSION=...")
endif()
