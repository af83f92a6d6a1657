// SPDX-License-Identifier: MIT
// subset: reads two pairs of integer sequences from standard input and
// says, for each, whether every value of the first occurs in the second.
//
// The layers, each using only those below it: the driver (the pairs, the
// answers, the diagnostics and the status) over the reader (the values),
// over the text layer (byte order marks, UTF-16, where the input ends),
// over the platform's standard streams. The check is sub, and streams.h
// is what the layers pass bytes through.
#include "diagnostics.h"
#include "driver.h"
#include "platform.h"

int main(int argc, char ** /*argv*/)
{
	// Never released, for they end with the process; kept where a leak
	// checker sees them to the end. Assigned rather than initialised, for
	// a static initialised at run time is guarded by the C++ runtime's
	// __cxa_guard_acquire, which the program does without.
	static int *sequences = nullptr;
	sequences = allocate_sequences();

	const Sink out = standard_output();
	const Sink err = standard_error();
	// The values are read as ever; only a person who may be waiting for
	// a file given as an argument to be read is told so.
	if (argc > 1 && standard_input_at_terminal())
		report_arguments_ignored(err);
	const bool alone = alone_in_console();
	if (alone)
		write_hint(out);
	const int status =
		run(standard_input(), ctrl_z_ends_text(), out, err, sequences);
	if (alone) {
		ask_for_enter(out);
		wait_for_enter();
	}
	return status;
}
