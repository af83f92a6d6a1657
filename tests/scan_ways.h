// SPDX-License-Identifier: MIT
#ifndef SUBSET_SCAN_WAYS_H
#define SUBSET_SCAN_WAYS_H

// Ways of passing a run that the reader of this build may not take, for the
// tests to check each of them in every build: as the reader passes a run,
// with blocks of any size.

#include "scan.h"

#ifdef __SSE2__
#include "sse2_blocks.h"
#endif

template <const ByteClass &c, class Blocks>
const char *pass_with(const char *p, const char *end)
{
	while (p != end && belongs<c>(*p)) {
		++p;
		if (p == end || !belongs<c>(*p))
			break;
		p = pass_blocks<c, Blocks>(p, end);
	}
	return p;
}

// The reader's way, the wide way or not, whatever the processor has.
template <const ByteClass &c, Way way>
const char *pass_the_way(const char *p, const char *end)
{
	choose_way(way);
	return pass<c>(p, end);
}

#endif
