# SPDX-License-Identifier: MIT
# 32-bit Linux program, built with Debian's cross compiler for i686
# (g++-i686-linux-gnu, which stands beside the cross compilers of the
# other architectures where g++-multilib cannot), on the i686 processor of
# the Windows build: the tests run it on this machine, and under qemu-i386.
include(${CMAKE_CURRENT_LIST_DIR}/i686.cmake)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Where Debian's i386 packages put their libraries (libgtest-dev:i386).
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
