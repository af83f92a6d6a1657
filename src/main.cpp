// SPDX-License-Identifier: MIT
#include "driver.h"
#include "platform.h"

int main()
{
	const Sink out = standard_output();
	const bool alone = alone_in_console();
	if (alone)
		write_hint(out);
	const int status = run(standard_input(), out, standard_error());
	if (alone)
		wait_for_enter();
	return status;
}
