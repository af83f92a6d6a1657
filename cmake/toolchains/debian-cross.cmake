# SPDX-License-Identifier: MIT
# A Linux build for another architecture, SUBSET_ARCHITECTURE as Debian
# names it (arm64, say), with Debian's cross compiler for it, the libraries
# where its multiarch packages put them (libgtest-dev:arm64), and the
# programs of the tests run under qemu-user, on that architecture's C
# library.
if(NOT SUBSET_ARCHITECTURE)
  message(FATAL_ERROR "debian-cross.cmake needs SUBSET_ARCHITECTURE, the Debian architecture to build for (arm64, say).")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SUBSET_ARCHITECTURE)
foreach(variable IN ITEMS GNU_TYPE GNU_CPU)
  execute_process(
    COMMAND dpkg-architecture -a${SUBSET_ARCHITECTURE} -qDEB_HOST_${variable}
    OUTPUT_VARIABLE ${variable} OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GNU_CPU})
set(CMAKE_C_COMPILER ${GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${GNU_TYPE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GNU_TYPE})

# qemu-user names the processor as GNU does (aarch64, arm, s390x).
find_program(SUBSET_QEMU_USER qemu-${GNU_CPU})
if(SUBSET_QEMU_USER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUBSET_QEMU_USER} -L /usr/${GNU_TYPE})
endif()
