// SPDX-License-Identifier: MIT
#ifndef SUBSET_DRIVER_H
#define SUBSET_DRIVER_H

// The driver: the two pairs, read and answered in order, and the status
// that tells whether every value was read and every verdict written.

#include "streams.h"

// Writes the line that tells someone at a console what to type.
void write_hint(const Sink &out);

// Asks someone at a console window of the program's own for Enter, to
// close it.
void ask_for_enter(const Sink &out);

// Room for the values of A and B, from the heap and zeroed, so that a value
// never read is 0; null when there is no memory for it.
int *allocate_sequences();

// Reads the two pairs of sequences from the text of in, which a Ctrl-Z
// ends where ends_at_ctrl_z says so, into sequences, which
// allocate_sequences gave; writes one verdict line per pair to out and any
// diagnostic to err. Returns the exit status.
int run(const Source &in, bool ends_at_ctrl_z, const Sink &out, const Sink &err,
        int *sequences);

#endif
