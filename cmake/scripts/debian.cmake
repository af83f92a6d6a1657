# SPDX-License-Identifier: MIT
# cmake -DINPUT=FILE -DFORMAT=changelog|copyright
#       -DPACKAGE=NAME -DVERSION=V -DRELEASE=R -DTIME=T -DOUTPUT=FILE
#       -P debian.cmake
# Makes what Debian wants beside a package's documentation, from the files
# that say it once in the source folder:
#   changelog  INPUT, NEWS.md, in Debian's changelog format, compressed as Debian
#              compresses it, with no name or time in the header; its
#              newest release must be RELEASE, and where VERSION, the
#              package's, is a later commit's, an entry for it comes
#              first, of the time T (seconds since 1970)
#   copyright  INPUT, LICENSE, in Debian's machine-readable copyright format
# Each release in NEWS.md is a heading "## VERSION (YYYY-MM-DD HH:MM UTC)",
# then items "- ...", their lines after the first indented by two spaces. The
# holders on the copyright line of LICENSE sign the changelog.
cmake_policy(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../copyright.cmake)

if(FORMAT STREQUAL "changelog")
  file(STRINGS ${INPUT} news)
  set(text)
  set(release)
  # Closes the entry of the release being read, signed and dated.
  macro(close_release)
    if(release)
      execute_process(COMMAND date -u -R -d ${date}
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND text "\n -- ${SUBSET_MAINTAINERS}  ${stamp}\n")
    endif()
  endmacro()
  if(NOT VERSION STREQUAL RELEASE)
    set(release ${VERSION})
    set(date now)
    if(TIME)
      set(date @${TIME})
    endif()
    string(APPEND text "${PACKAGE} (${VERSION}) UNRELEASED; urgency=medium\n\n"
      "  * A build of a commit after release ${RELEASE}.\n")
    close_release()
    set(release)
  endif()
  set(first TRUE)
  foreach(line IN LISTS news)
    if(line MATCHES "^## ([^ ]+) \\(([0-9-]+ [0-9:]+ UTC)\\)$")
      close_release()
      set(release ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(first AND NOT release STREQUAL RELEASE)
        message(FATAL_ERROR
          "NEWS.md starts with ${release}, not with the version ${RELEASE}")
      endif()
      if(text)
        string(APPEND text "\n")
      endif()
      set(first FALSE)
      string(APPEND text "${PACKAGE} (${release}) unstable; urgency=medium\n\n")
    elseif(release AND line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(release AND line MATCHES "^  (.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  close_release()
  if(NOT release)
    message(FATAL_ERROR "NEWS.md holds no release")
  endif()
  file(WRITE ${OUTPUT}.plain "${text}")
  execute_process(COMMAND gzip -9 -n -c ${OUTPUT}.plain OUTPUT_FILE ${OUTPUT}
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${OUTPUT}.plain)
elseif(FORMAT STREQUAL "copyright")
  # The license's own text: what follows the copyright line, each line
  # indented, each empty line a lone dot.
  file(READ ${INPUT} license)
  string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]*\n\n" "" license
    "${license}")
  string(REGEX REPLACE "\n+$" "" license "${license}")
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " license "${license}")
  file(WRITE ${OUTPUT} [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
]] "Upstream-Name: ${PACKAGE}
Upstream-Contact: ${SUBSET_MAINTAINERS}

Files: *
Copyright: ${SUBSET_YEAR} ${SUBSET_MAINTAINERS}
License: Expat
 ${license}
")
else()
  message(FATAL_ERROR "FORMAT must be changelog or copyright")
endif()
