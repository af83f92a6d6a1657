# SPDX-License-Identifier: MIT
# cmake -DACTION=create|remove -P wine_prefix.cmake
# Makes the fresh wine prefix that WINEPREFIX names for a run of the Windows
# programs, in the environment that wine.cmake gives, or removes it after
# the run. Its first start takes seconds, which is why a run shares one.
if(NOT DEFINED ENV{WINEPREFIX})
  message(FATAL_ERROR "WINEPREFIX is not set")
endif()
if(EXISTS $ENV{WINEPREFIX})
  execute_process(COMMAND wineserver -k)
  file(REMOVE_RECURSE $ENV{WINEPREFIX})
endif()
if(ACTION STREQUAL "create")
  execute_process(COMMAND wineboot --init COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND wineserver --wait)
elseif(NOT ACTION STREQUAL "remove")
  message(FATAL_ERROR "ACTION must be create or remove")
endif()
