# SPDX-License-Identifier: MIT
# The copyright line of LICENSE, read once for the build and for the
# scripts that make the Debian files:
#   SUBSET_COPYRIGHT    the line, without the holders' address
#   SUBSET_YEAR         its year
#   SUBSET_MAINTAINERS  the holders with their address, whom the packages name
#   SUBSET_HOLDER       the holders alone, whom subset.exe names
set(license ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
file(STRINGS ${license} copyright REGEX "^Copyright \\(c\\) [0-9]+ "
  LIMIT_COUNT 1)
if(NOT copyright MATCHES "^Copyright \\(c\\) ([0-9]+) (([^<]*[^< ]) *<[^>]*>)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER <ADDRESS>'")
endif()
set(SUBSET_YEAR ${CMAKE_MATCH_1})
set(SUBSET_MAINTAINERS ${CMAKE_MATCH_2})
set(SUBSET_HOLDER ${CMAKE_MATCH_3})
set(SUBSET_COPYRIGHT "Copyright (c) ${SUBSET_YEAR} ${SUBSET_HOLDER}")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endif()
