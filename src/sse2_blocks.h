// SPDX-License-Identifier: MIT
#ifndef SUBSET_SSE2_BLOCKS_H
#define SUBSET_SSE2_BLOCKS_H

// Blocks of 16 bytes with SSE2, as blocks.h takes them: the narrow way of
// every x86 build, which every x86-64 processor and the Windows build's
// have.

#include <emmintrin.h>
#include <type_traits>

#include "blocks.h"

struct Sse2Blocks {
	static constexpr int size = 16;
	using Block = __m128i;

	static __m128i load(const char *p)
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
	}

	static __m128i load_aligned(const char *p)
	{
		return _mm_load_si128(reinterpret_cast<const __m128i *>(p));
	}

	static __m128i splat(unsigned char byte)
	{
		return _mm_set1_epi8(static_cast<char>(byte));
	}

	static __m128i sub(__m128i x, __m128i y)
	{
		return _mm_sub_epi8(x, y);
	}

	static __m128i subs(__m128i x, __m128i y)
	{
		return _mm_subs_epu8(x, y);
	}

	static __m128i eq(__m128i x, __m128i y)
	{
		return _mm_cmpeq_epi8(x, y);
	}

	static __m128i bit_and(__m128i x, __m128i y)
	{
		return _mm_and_si128(x, y);
	}

	static __m128i bit_or(__m128i x, __m128i y)
	{
		return _mm_or_si128(x, y);
	}

	static __m128i bit_xor(__m128i x, __m128i y)
	{
		return _mm_xor_si128(x, y);
	}

	static __m128i min(__m128i x, __m128i y)
	{
		return _mm_min_epu8(x, y);
	}

	static __m128i zero()
	{
		return _mm_setzero_si128();
	}

	static unsigned mask(__m128i v)
	{
		return static_cast<unsigned>(_mm_movemask_epi8(v));
	}

	static constexpr unsigned all_bits = 0xFFFF;

	// As measured: a class of one byte costs least compared, the blanks
	// reduced to their distance from the class, and the digits the same
	// either way.
	template <const ByteClass &c>
	using Test =
		std::conditional_t<is_one_byte(c), MemberTest<c, Sse2Blocks>,
	                           DistanceTest<c, Sse2Blocks>>;
};

#endif
