// SPDX-License-Identifier: MIT
#ifndef SUBSET_WIDE_H
#define SUBSET_WIDE_H

// The wide way of passing long runs of bytes: 32
// bytes at a time with AVX2, where the processor has it and the system
// keeps its registers, built into every x86 build in wide.cpp alone. Which
// way the program takes is the one choice that it keeps for the whole
// process: made at the first long run, not at start-up, for asking costs
// more than short input would save.

enum class Way : unsigned char {
	undecided,
	wide,
	narrow
};

// Constant-initialised, so that nothing runs for it at start-up.
extern Way chosen_way;

// Whether the processor has AVX2 and the system keeps its registers.
bool avx2_usable();

// The tests' switch: every search takes that way from then on, or asks
// again at the next long run where it is undecided.
void choose_way(Way way);

// The wide ways, which run only where the wide way is chosen.
const char *pass_blanks_wide(const char *p, const char *end);
const char *pass_zeros_wide(const char *p, const char *end);
const char *pass_digits_wide(const char *p, const char *end);

#endif
