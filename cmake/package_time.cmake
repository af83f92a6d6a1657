# SPDX-License-Identifier: MIT
# Read by cpack before it packs. The archives are stamped with the time of
# SOURCE_DATE_EPOCH, or where it is not set with the time of the commit that
# is built, so that two builds of one commit agree byte for byte.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_SUBSET_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  else()
    message(WARNING "not a git checkout and no SOURCE_DATE_EPOCH: the packages get the time of packing")
  endif()
endif()
