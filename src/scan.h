// SPDX-License-Identifier: MIT
#ifndef SUBSET_SCAN_H
#define SUBSET_SCAN_H

// Passing runs of bytes of one class: the blanks before a value, its leading
// zeros, the digits of a value past the range. Long runs are passed a block
// of bytes at a time: 32 with AVX2, the wide way of wide.h, where it is
// chosen, else 16 with SSE2, else a machine word.

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "wide.h"

struct ByteRange {
	unsigned char first;
	unsigned char last;
};

// A set of bytes: count ranges.
struct ByteClass {
	ByteRange ranges[2];
	int count;
};

// '\t' to '\r' are the tab, the line feed, the vertical tab, the form feed
// and the carriage return.
constexpr ByteClass blank = {{{'\t', '\r'}, {' ', ' '}}, 2};
constexpr ByteClass zero = {{{'0', '0'}}, 1};
constexpr ByteClass digit = {{{'0', '9'}}, 1};

// The last address at or before p that is a multiple of size, a power of
// two.
inline const char *aligned_down(const char *p, std::size_t size)
{
	return p - (reinterpret_cast<std::uintptr_t>(p) & (size - 1));
}

// The class is a template argument throughout, so that its ranges are
// constants where they are tested.
template <const ByteClass &c> bool belongs(char byte)
{
	const auto b = static_cast<unsigned char>(byte);
	for (int k = 0; k < c.count; ++k)
		if (static_cast<unsigned char>(b - c.ranges[k].first) <=
		    c.ranges[k].last - c.ranges[k].first)
			return true;
	return false;
}

// A block of Word's size at a time. Each test sets the high bit of every
// byte of the word for which it holds, and no byte borrows from or carries
// into its neighbour; all bytes are tested alike and only whether all of
// them hold is asked, so that nothing depends on the host's byte order.
template <class Word> struct WordBlocks {
	static constexpr int size = sizeof(Word);

	template <const ByteClass &c> static bool all_belong(const char *p)
	{
		Word w;
		std::memcpy(&w, p, sizeof w);
		const Word low = w & ~high_bits;
		Word inside = 0;
		for (int k = 0; k < c.count; ++k)
			inside |= in_range(low, c.ranges[k]);
		return (inside & ~w) == high_bits;
	}

	static constexpr Word ones = ~Word{0} / 0xFF;
	static constexpr Word high_bits = ones * 0x80;

	// For bytes below 0x80: which are below n, n being at most 0x80.
	static Word below(Word low, unsigned n)
	{
		return ~((low | high_bits) - ones * n) & high_bits;
	}

	static Word in_range(Word low, ByteRange r)
	{
		return below(low, r.last + 1U) & ~below(low, r.first);
	}
};

#ifdef __SSE2__
struct Sse2Blocks {
	static constexpr int size = 16;

	template <const ByteClass &c> static bool all_belong(const char *p)
	{
		const __m128i v =
			_mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
		__m128i inside = _mm_setzero_si128();
		for (int k = 0; k < c.count; ++k)
			inside = _mm_or_si128(inside, in_range(v, c.ranges[k]));
		return _mm_movemask_epi8(inside) == 0xFFFF;
	}

	static __m128i in_range(__m128i v, ByteRange r)
	{
		const __m128i offset = _mm_sub_epi8(
			v, _mm_set1_epi8(static_cast<char>(r.first)));
		const __m128i excess = _mm_subs_epu8(
			offset,
			_mm_set1_epi8(static_cast<char>(r.last - r.first)));
		return _mm_cmpeq_epi8(excess, _mm_setzero_si128());
	}
};
using NativeBlocks = Sse2Blocks;
#else
using NativeBlocks = WordBlocks<std::uintptr_t>;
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

// [p, end) a block at a time: the first block that is not all of the
// class, or where fewer than a block are left. The first block is where
// the run is, and those after it are aligned to their size.
template <const ByteClass &c, class Blocks>
const char *pass_blocks(const char *p, const char *end)
{
	constexpr std::ptrdiff_t block = Blocks::size;
	if (end - p < block || !Blocks::template all_belong<c>(p))
		return p;
	p = aligned_down(p + block, block);
	while (end - p >= block && Blocks::template all_belong<c>(p))
		p += block;
	return p;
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
		p = pass_blocks<c, NativeBlocks>(p, end);
	}
	return p;
}

#endif
