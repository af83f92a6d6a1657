# SPDX-License-Identifier: MIT
# The 32-bit x86 processor that the Windows program is built for, and the
# Linux build that runs its code under an emulator. Every processor that
# runs Windows 8 or later has SSE2, which passes long runs of input 16 bytes
# at a time.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT -msse2)
set(CMAKE_CXX_FLAGS_INIT -msse2)
