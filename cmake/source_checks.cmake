# SPDX-License-Identifier: MIT
# Checks of the sources, as targets: format-check and format-fix with
# clang-format, and tidy with clang-tidy on the sources as this build
# compiles them, where it writes compile_commands.json
# (CMAKE_EXPORT_COMPILE_COMMANDS, as the ci-clang preset has it).
file(GLOB_RECURSE checked_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/bench/*.c)

find_program(SUBSET_CLANG_FORMAT clang-format)
if(SUBSET_CLANG_FORMAT)
  add_custom_target(format-check
    COMMAND ${SUBSET_CLANG_FORMAT} --dry-run -Werror ${checked_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
  add_custom_target(format-fix
    COMMAND ${SUBSET_CLANG_FORMAT} -i ${checked_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()

find_program(SUBSET_CLANG_TIDY clang-tidy)
if(SUBSET_CLANG_TIDY AND CMAKE_EXPORT_COMPILE_COMMANDS)
  # A target a file, which a parallel build checks side by side.
  add_custom_target(tidy)
  foreach(source IN LISTS checked_sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE name)
    string(MAKE_C_IDENTIFIER "tidy-${name}" target)
    add_custom_target(${target}
      COMMAND ${CMAKE_COMMAND} -DCLANG_TIDY=${SUBSET_CLANG_TIDY}
              -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${source}
              -P ${PROJECT_SOURCE_DIR}/cmake/scripts/tidy_file.cmake
      VERBATIM)
    add_dependencies(tidy ${target})
  endforeach()
endif()
