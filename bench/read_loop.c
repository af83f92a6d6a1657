/* SPDX-License-Identifier: MIT */
/* The floor of reading: takes standard input in large reads and looks at
   none of it. */
#include <unistd.h>

int main(void)
{
	static char buffer[1 << 17];
	while (read(0, buffer, sizeof buffer) > 0)
		;
	return 0;
}
