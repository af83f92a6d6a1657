# SPDX-License-Identifier: MIT
# What is installed: on Windows a folder to unpack anywhere, with the
# manuals rendered and every text in the platform's own form; elsewhere the
# program and its compressed manual pages where the system keeps them.
include(GNUInstallDirs)
# Folders 0755 whatever the umask of whoever installs; install() gives files
# 0644 and programs 0755. cpack's own folders get theirs from
# cmake/scripts/package_modes.cmake.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
# What the made files depend on besides their input: they are made again
# when the version changes, as a commit changes it.
file(CONFIGURE OUTPUT version.txt
  CONTENT "${SUBSET_VERSION} ${SUBSET_COMMIT_TIME}\n")
# Makes output in the build folder, with the script (document.cmake, say),
# of input in a form that the script names, and installs it in destination.
# Where a component follows, the made file is installed as that component
# (debian, say) rather than the default one.
function(add_made script input form output destination)
  set(made ${PROJECT_BINARY_DIR}/${output})
  add_custom_command(OUTPUT ${made}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/${input}
            -DFORMAT=${form} -DOUTPUT=${made}
            -DPACKAGE=${PROJECT_NAME}
            -DVERSION=${SUBSET_VERSION} -DRELEASE=${PROJECT_VERSION}
            -DTIME=${SUBSET_COMMIT_TIME}
            -P ${PROJECT_SOURCE_DIR}/cmake/scripts/${script}
    DEPENDS ${input} LICENSE cmake/scripts/${script} cmake/copyright.cmake
            ${PROJECT_BINARY_DIR}/version.txt
    COMMENT "Making ${output}")
  if(ARGC GREATER 5)
    install(FILES ${made} DESTINATION ${destination}
      COMPONENT ${ARGV5} EXCLUDE_FROM_ALL)
  else()
    install(FILES ${made} DESTINATION ${destination})
  endif()
  set_property(DIRECTORY APPEND PROPERTY documents ${made})
endfunction()
function(add_document input format output destination)
  add_made(document.cmake ${input} ${format} ${output} ${destination} ${ARGN})
endfunction()
if(WIN32)
  install(TARGETS subset RUNTIME DESTINATION .)
  add_document(doc/LEIA-ME.txt text LEIA-ME.txt .)
  add_document(LICENSE text LICENSE.txt .)
  add_document(doc/example.txt crlf valores.txt .)
  add_document(doc/subset.1 man-text subset.txt .)
  add_document(doc/subset.1 man-html subset.html .)
  add_document(doc/pt_BR/subset.1 man-text subset.pt_BR.txt .)
  add_document(doc/pt_BR/subset.1 man-html subset.pt_BR.html .)
else()
  install(TARGETS subset RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_document(doc/subset.1 gz man/man1/subset.1.gz
    ${CMAKE_INSTALL_MANDIR}/man1)
  add_document(doc/pt_BR/subset.1 gz man/pt_BR/man1/subset.1.gz
    ${CMAKE_INSTALL_MANDIR}/pt_BR/man1)
  # Components of their own, for a distribution that keeps the license and
  # the news elsewhere (Fedora's %license, Debian's copyright and
  # changelog) to leave out.
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
  install(FILES NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT documents)
  # For the .deb alone: the README compressed, as Debian keeps
  # documentation, and the changelog and the copyright as Debian wants
  # them, in the place of LICENSE.
  add_document(README.md gz doc/README.md.gz ${CMAKE_INSTALL_DOCDIR} debian)
  add_made(debian.cmake NEWS.md changelog doc/changelog.gz
    ${CMAKE_INSTALL_DOCDIR} debian)
  add_made(debian.cmake LICENSE copyright doc/copyright
    ${CMAKE_INSTALL_DOCDIR} debian)
endif()
get_property(documents DIRECTORY PROPERTY documents)
add_custom_target(documents ALL DEPENDS ${documents})

# install_manifest.txt leaves DESTDIR out, so that what it lists after a
# staged install is the system's own files. What is installed at a place,
# DESTDIR and all, is listed instead in a record of its own in the build
# folder, named after where it went (installed-usr-local.txt for
# /usr/local), for its removal: another user's install from the same build,
# elsewhere, keeps a record too, and an install of some components adds
# theirs to what the record lists. cpack's installs into its own folders
# leave none.
install(CODE "set(build_folder \"${PROJECT_BINARY_DIR}\")" ALL_COMPONENTS)
install(CODE [[
  set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  if(NOT destination MATCHES "/_CPack_Packages/")
    string(REGEX REPLACE "^/+|/+$" "" name "${destination}")
    string(REGEX REPLACE "/+" "-" name "${name}")
    set(record "${build_folder}/installed-${name}.txt")
    list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND "$ENV{DESTDIR}"
      OUTPUT_VARIABLE installed)
    if(EXISTS "${record}")
      file(STRINGS "${record}" listed)
      list(PREPEND installed ${listed})
      list(REMOVE_DUPLICATES installed)
    endif()
    list(JOIN installed "\n" installed)
    file(WRITE "${record}" "${installed}\n")
    message(STATUS "Listed in: ${record}")
  endif()
  # CMake writes its own manifest into the build folder after this, where
  # one that another user's install left may stand, which this user could
  # not write over: it goes first.
  file(REMOVE "${build_folder}/install_manifest.txt"
    "${build_folder}/install_manifest_${CMAKE_INSTALL_COMPONENT}.txt")
]] ALL_COMPONENTS)
