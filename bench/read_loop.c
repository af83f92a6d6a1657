/* SPDX-License-Identifier: MIT */
/* The floor of reading: takes standard input in reads of the program's
   size and looks at none of it. */
#include <unistd.h>

#include "read_size.h"

int main(void)
{
	static char buffer[read_size];
	while (read(0, buffer, sizeof buffer) > 0)
		;
	return 0;
}
