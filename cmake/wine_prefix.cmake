# SPDX-License-Identifier: MIT
# cmake -DPREFIX=DIR -DACTION=create|remove -P wine_prefix.cmake
# Makes a fresh wine prefix for a test run, or removes it after the run.
# Its first start takes seconds, which is why the tests share one.
set(ENV{WINEPREFIX} ${PREFIX})
if(EXISTS ${PREFIX})
  execute_process(COMMAND wineserver -k)
  file(REMOVE_RECURSE ${PREFIX})
endif()
if(ACTION STREQUAL "create")
  execute_process(COMMAND wineboot --init RESULT_VARIABLE status)
  execute_process(COMMAND wineserver --wait)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed: ${status}")
  endif()
elseif(NOT ACTION STREQUAL "remove")
  message(FATAL_ERROR "ACTION must be create or remove")
endif()
