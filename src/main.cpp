// SPDX-License-Identifier: MIT
#include "driver.h"
#include "platform.h"

int main()
{
	// Never released, for they end with the process; kept where a leak
	// checker sees them to the end.
	static int *sequences = nullptr;
	sequences = allocate_sequences();

	const Sink out = standard_output();
	const bool alone = alone_in_console();
	if (alone)
		write_hint(out);
	const int status =
		run(standard_input(), out, standard_error(), sequences);
	if (alone)
		wait_for_enter();
	return status;
}
