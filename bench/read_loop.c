/* SPDX-License-Identifier: MIT */
/* The floor of reading: takes standard input in reads of LOOP_READ_SIZE
   bytes, a plain program's or the program's own, and looks at none of it;
   on Windows in binary mode, as the program reads it, for text mode would
   look at every byte. */
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "read_size.h"

int main(void)
{
	static char buffer[LOOP_READ_SIZE];
#ifdef _WIN32
	_setmode(0, _O_BINARY);
	while (_read(0, buffer, sizeof buffer) > 0)
		;
#else
	while (read(0, buffer, sizeof buffer) > 0)
		;
#endif
	return 0;
}
