// SPDX-License-Identifier: MIT
// Preloaded into the program, makes every seek fail as a disk that has
// gone bad would.
#include <cerrno>
#include <sys/types.h>

extern "C" off_t lseek(int /*fd*/, off_t /*offset*/, int /*whence*/)
{
	errno = EIO;
	return -1;
}
