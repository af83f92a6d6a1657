# SPDX-License-Identifier: MIT
# 32-bit Linux program with the multilib compilers (Debian's g++-multilib),
# on the i686 processor of the Windows build, run under qemu-i386 in the
# tests.
include(${CMAKE_CURRENT_LIST_DIR}/i686.cmake)
string(APPEND CMAKE_C_FLAGS_INIT " -m32")
string(APPEND CMAKE_CXX_FLAGS_INIT " -m32")
# Where Debian's i386 packages put their libraries (libgtest-dev:i386).
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
