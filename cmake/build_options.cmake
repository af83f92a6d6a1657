# SPDX-License-Identifier: MIT
# How the targets are compiled and linked, as two interface targets.

# What every target of the project is built with.
add_library(subset_options INTERFACE)
target_compile_features(subset_options INTERFACE cxx_std_20)
target_compile_options(subset_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)
# Alike byte for byte wherever and whenever it is built: no path of the
# source or build folder in what is compiled, and, for Windows, no link time
# in the program. A Windows program that runs on its own, with no DLL of the
# compiler's.
target_compile_options(subset_options INTERFACE
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
if(MINGW)
  target_link_options(subset_options INTERFACE
    -static LINKER:--no-insert-timestamp)
endif()
if(SUBSET_SANITIZE OR SUBSET_FUZZ)
  target_compile_options(subset_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(subset_options INTERFACE -fsanitize=address,undefined)
endif()
if(SUBSET_FUZZ)
  target_compile_options(subset_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# What the program, and what it is measured against, is built with: nothing
# of the C++ runtime library, which the dynamic loader would otherwise map
# and initialise at every start, and the C library's checked functions where
# it has them, as Debian builds its programs.
add_library(subset_program_options INTERFACE)
target_compile_options(subset_program_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
if(NOT WIN32)
  target_link_options(subset_program_options INTERFACE LINKER:--as-needed)
  # Where the builder's flags say otherwise, as a distribution's do, theirs
  # hold.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${config}}"
      MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(subset_program_options INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
endif()
