// SPDX-License-Identifier: MIT
// Every way of passing a run of bytes against a byte-at-a-time look at the
// same bytes, whichever way the reader of this build takes. The fuzz input
// is:
//   byte 0     the class: 0 blank, 1 zero, 2 digit (taken modulo 3)
//   the rest   the bytes, passed from each of their first 16 offsets
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "scan_ways.h"

namespace {

// Asked of the processor once for the process: at each input, the question
// would cost more than the checks.
bool wide_there()
{
	static const bool there = avx2_usable();
	return there;
}

template <const ByteClass &c>
const char *pass_byte_by_byte(const char *p, const char *end)
{
	while (p != end && belongs<c>(*p))
		++p;
	return p;
}

void check(const char *what, const char *begin, const char *expected,
           const char *got)
{
	if (got != expected) {
		std::fprintf(stderr, "%s passed %td bytes, expected %td\n",
		             what, got - begin, expected - begin);
		std::abort();
	}
}

// The reader's way is SSE2's where the build has it, else a machine
// word's. From each of the first 16 offsets of [bytes, end).
template <const ByteClass &c>
void check_every_way(const char *bytes, const char *end)
{
	const char *expected = bytes;
	for (std::ptrdiff_t offset = 0; offset < 16 && offset <= end - bytes;
	     ++offset) {
		const char *begin = bytes + offset;
		// The run from the offset before goes on from this one, unless
		// it ended before it.
		if (offset == 0 || expected < begin)
			expected = pass_byte_by_byte<c>(begin, end);
		check("4-byte words", begin, expected,
		      pass_with<c, WordBlocks<std::uint32_t>>(begin, end));
		check("8-byte words", begin, expected,
		      pass_with<c, WordBlocks<std::uint64_t>>(begin, end));
		check("the reader's way, narrow", begin, expected,
		      pass_the_way<c, Way::narrow>(begin, end));
		if (wide_there())
			check("the reader's way, wide", begin, expected,
			      pass_the_way<c, Way::wide>(begin, end));
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
	if (size == 0)
		return 0;
	void (*const check_class[])(const char *, const char *) = {
		check_every_way<blank>, check_every_way<zero>,
		check_every_way<digit>};
	const auto check_every_way_of_class = check_class[data[0] % 3];
	// A heap block of the bytes' own size, so that AddressSanitizer stops
	// a look past them.
	const std::size_t n = size - 1;
	const auto bytes = std::make_unique<char[]>(n);
	std::memcpy(bytes.get(), data + 1, n);
	check_every_way_of_class(bytes.get(), bytes.get() + n);
	return 0;
}
