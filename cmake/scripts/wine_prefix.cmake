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
  # The server for the run, started alone, its streams on /dev/null: one
  # that a program started whose output is read would hold that pipe open
  # to the end. A program waited for shows that it is up; remove ends it.
  foreach(command IN ITEMS "wineserver;-p" "wine;cmd;/c;exit")
    execute_process(COMMAND ${command} INPUT_FILE /dev/null
      OUTPUT_FILE /dev/null ERROR_FILE /dev/null COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
elseif(NOT ACTION STREQUAL "remove")
  message(FATAL_ERROR "ACTION must be create or remove")
endif()
