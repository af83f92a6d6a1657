# SPDX-License-Identifier: MIT
# Read by cpack before it packs. The archives are stamped with the time of
# SOURCE_DATE_EPOCH, or where it is not set with the time of the commit that
# is built (cmake/version.cmake), so that two builds of one commit agree
# byte for byte.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(CPACK_SUBSET_COMMIT_TIME MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SUBSET_COMMIT_TIME})
  else()
    message(WARNING "no commit time and no SOURCE_DATE_EPOCH: the packages get the time of packing")
  endif()
endif()
