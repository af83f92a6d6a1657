# SPDX-License-Identifier: MIT
# The source release, made from git: subset-VERSION.tar.gz and its sum.
set(dist ${PROJECT_NAME}-${SUBSET_VERSION})
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DOUTPUT=${PROJECT_BINARY_DIR}/${dist}.tar.gz -DPREFIX=${dist}
            -DVERSION=${SUBSET_VERSION} -DTIME=${SUBSET_COMMIT_TIME}
            -P ${PROJECT_SOURCE_DIR}/cmake/scripts/dist.cmake
    COMMENT "Making ${dist}.tar.gz")
else()
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E echo
            "The source release is made from a git clone, and this tree has no .git."
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
