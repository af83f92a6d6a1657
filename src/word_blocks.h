// SPDX-License-Identifier: MIT
#ifndef SUBSET_WORD_BLOCKS_H
#define SUBSET_WORD_BLOCKS_H

// Blocks of a machine word, as blocks.h takes them: the way of every
// processor without SSE2, in portable C++.

#include <cstring>
#include <type_traits>

#include "byte_class.h"

// Each test treats every byte of the word alike, and no byte borrows from
// or carries into its neighbour; only whether all of them hold is asked, so
// that nothing depends on the host's byte order. Every class is below 0x80.
template <class Word> struct WordBlocks {
	static constexpr int size = sizeof(Word);
	using Block = Word;

	static Word load(const char *p)
	{
		Word w;
		std::memcpy(&w, p, sizeof w);
		return w;
	}

	static Word load_aligned(const char *p)
	{
		return load(p);
	}

	static constexpr Word ones = ~Word{0} / 0xFF;
	static constexpr Word high_bits = ones * 0x80;

	// For bytes below 0x80: which are below n, n being at most 0x80.
	static Word below(Word low, unsigned n)
	{
		return ~((low | high_bits) - ones * n) & high_bits;
	}

	// The high bit of each byte of the class.
	template <const ByteClass &c> struct RangeTest {
		static Word of(Word w)
		{
			const Word low = w & ~high_bits;
			Word inside = 0;
			for (int k = 0; k < c.count; ++k)
				inside |= below(low, c.ranges[k].last + 1U) &
				          ~below(low, c.ranges[k].first);
			return inside & ~w;
		}

		static Word both(Word x, Word y)
		{
			return x & y;
		}

		static bool all(Word x)
		{
			return x == high_bits;
		}
	};

	// 0 in each byte that is the class's one byte.
	template <const ByteClass &c> struct ByteTest {
		static Word of(Word w)
		{
			return w ^ (ones * c.ranges[0].first);
		}

		static Word both(Word x, Word y)
		{
			return x | y;
		}

		static bool all(Word x)
		{
			return x == 0;
		}
	};

	template <const ByteClass &c>
	using Test =
		std::conditional_t<is_one_byte(c), ByteTest<c>, RangeTest<c>>;
};

#endif
