# SPDX-License-Identifier: MIT
# cmake -DCLANG_TIDY=... -DBUILD=... -DSOURCE=... -P tidy_file.cmake
# clang-tidy on one source as the build compiles it. It counts the warnings
# that it does not show (those of headers outside the project): only what
# it shows is kept.
execute_process(COMMAND ${CLANG_TIDY} -p ${BUILD} --quiet ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE said)
string(REGEX REPLACE "[0-9]+ warnings? generated\\.\n" "" said "${said}")
if(NOT status EQUAL 0 OR NOT "${shown}${said}" STREQUAL "")
  message(FATAL_ERROR "clang-tidy on ${SOURCE}:\n${shown}${said}")
endif()
