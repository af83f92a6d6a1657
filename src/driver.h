#ifndef SUBSET_DRIVER_H
#define SUBSET_DRIVER_H

#include <cstdio>

// Reads the two pairs of sequences from in, writes one verdict line per pair
// to out and any diagnostic to err. Returns the exit status.
int run(std::FILE *in, std::FILE *out, std::FILE *err);

#endif
