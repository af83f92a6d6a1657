#ifndef SUBSET_DRIVER_H
#define SUBSET_DRIVER_H

#include "reader.h"

// Reads the two pairs of sequences from in, writes one verdict line per pair
// to the descriptor out and any diagnostic to the descriptor err. Returns the
// exit status.
int run(const Source &in, int out, int err);

#endif
