// SPDX-License-Identifier: MIT
#ifndef SUBSET_SCAN_H
#define SUBSET_SCAN_H

// Passing runs of bytes of one class: the blanks before a value, its leading
// zeros, the digits of a value past the range. Long runs are passed a block
// of bytes at a time: 32 with AVX2, the wide way of wide.h, where it is
// chosen, else the narrow way, 16 with SSE2, or a machine word where the
// build has no SSE2 (or is made to take words, as one of the benchmark's
// is).

#include <cstdint>

#include "blocks.h"
#include "byte_class.h"
#include "wide.h"
#include "word_blocks.h"

#if defined(__SSE2__) && !defined(SUBSET_WORD_WAY)
#include "sse2_blocks.h"
using NarrowBlocks = Sse2Blocks;
#else
using NarrowBlocks = WordBlocks<std::uintptr_t>;
#endif

// Where a run is long enough for the question to pay.
constexpr int long_run = 128;

// Whether the wide way is to pass [p, end), choosing it where that is
// still to be done.
inline bool wide_for(const char *p, const char *end)
{
	if (end - p < long_run || chosen_way == Way::narrow)
		return false;
	if (chosen_way == Way::undecided)
		choose_way(avx2_usable() ? Way::wide : Way::narrow);
	return chosen_way == Way::wide;
}

// The wide way on [p, end), for the class.
template <const ByteClass &c>
const char *pass_wide(const char *p, const char *end)
{
	if constexpr (&c == &blank)
		return pass_blanks_wide(p, end);
	else if constexpr (&c == &zero)
		return pass_zeros_wide(p, end);
	else
		return pass_digits_wide(p, end);
}

// The first byte of [p, end) that is not of the class, or end, the wide
// way for the long runs where it is chosen. Most runs are a byte long or
// empty (a blank between values, a value with no leading zero), so blocks
// are tried only once a run is past its first byte.
template <const ByteClass &c> const char *pass(const char *p, const char *end)
{
	while (p != end && belongs<c>(*p)) {
		++p;
		if (p == end || !belongs<c>(*p))
			break;
		if (wide_for(p, end))
			p = pass_wide<c>(p, end);
		p = pass_blocks<c, NarrowBlocks>(p, end);
	}
	return p;
}

#endif
