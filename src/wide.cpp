// SPDX-License-Identifier: MIT
#include "wide.h"

#include "scan.h"

Way chosen_way = Way::undecided;

void choose_way(Way way)
{
	chosen_way = way;
}

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

// Whether the processor has AVX2 and the system keeps its registers
// across a switch of threads.
bool avx2_usable()
{
	unsigned a = 0;
	unsigned b = 0;
	unsigned c = 0;
	unsigned d = 0;
	if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 ||
	    (c & bit_AVX) == 0)
		return false;
	unsigned low = 0;
	unsigned high = 0;
	// volatile: an asm with outputs alone is taken for a pure computation,
	// which the compiler may run ahead of the check above, on processors
	// where xgetbv does not exist; a volatile one runs where it stands.
	__asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
	if ((low & 6U) != 6U || __get_cpuid_max(0, nullptr) < 7)
		return false;
	__cpuid_count(7, 0, a, b, c, d);
	return (b & bit_AVX2) != 0;
}

// Every function from here to the end of the region is built for AVX2,
// whatever the build asks for, and runs only once avx2_usable said so.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))),                  \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

struct Avx2Blocks {
	static constexpr int size = 32;

	template <const ByteClass &c> static bool all_belong(const char *p)
	{
		return mask(in<c>(load(p))) == ~0U;
	}

	// [p, end) a block at a time, four at a time while they last: the
	// first block that is not all of the class, or where fewer than a
	// block are left. The first block is where the run is, and those
	// after it are aligned, so that no load splits a line of the cache.
	template <const ByteClass &c>
	static const char *pass_blocks(const char *p, const char *end)
	{
		constexpr std::ptrdiff_t block = size;
		if (end - p < block || !all_belong<c>(p))
			return p;
		p = aligned_down(p + block, block);
		while (end - p >= 4 * block &&
		       mask(_mm256_and_si256(
			       _mm256_and_si256(in<c>(load(p)),
		                                in<c>(load(p + block))),
			       _mm256_and_si256(in<c>(load(p + 2 * block)),
		                                in<c>(load(p + 3 * block))))) ==
		               ~0U)
			p += 4 * block;
		while (end - p >= block && all_belong<c>(p))
			p += block;
		return p;
	}

	static __m256i load(const char *p)
	{
		return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
	}

	// All ones in each byte of the block that is of the class.
	template <const ByteClass &c> static __m256i in(__m256i v)
	{
		if constexpr (&c == &blank)
			return in_blank(v);
		__m256i inside = _mm256_setzero_si256();
		for (int k = 0; k < c.count; ++k)
			inside = _mm256_or_si256(inside,
			                         in_range(v, c.ranges[k]));
		return inside;
	}

	// The blanks by their low four bits, in two steps rather than five: no
	// two blanks share them, and the table holds for each the one blank
	// that has them, or 0, which has other low bits. A byte of 0x80 or more
	// looks up 0, and is no blank either.
	static __m256i in_blank(__m256i v)
	{
		const __m256i by_low_bits = _mm256_setr_epi8(
			' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f',
			'\r', 0, 0, ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n',
			'\v', '\f', '\r', 0, 0);
		return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(by_low_bits, v),
		                         v);
	}

	static unsigned mask(__m256i v)
	{
		return static_cast<unsigned>(_mm256_movemask_epi8(v));
	}

	static __m256i in_range(__m256i v, ByteRange r)
	{
		if (r.first == r.last)
			return _mm256_cmpeq_epi8(
				v,
				_mm256_set1_epi8(static_cast<char>(r.first)));
		const __m256i offset = _mm256_sub_epi8(
			v, _mm256_set1_epi8(static_cast<char>(r.first)));
		const __m256i excess = _mm256_subs_epu8(
			offset,
			_mm256_set1_epi8(static_cast<char>(r.last - r.first)));
		return _mm256_cmpeq_epi8(excess, _mm256_setzero_si256());
	}
};

} // namespace

const char *pass_blanks_wide(const char *p, const char *end)
{
	return Avx2Blocks::pass_blocks<blank>(p, end);
}

const char *pass_zeros_wide(const char *p, const char *end)
{
	return Avx2Blocks::pass_blocks<zero>(p, end);
}

const char *pass_digits_wide(const char *p, const char *end)
{
	return Avx2Blocks::pass_blocks<digit>(p, end);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#else
bool avx2_usable()
{
	return false;
}

const char *pass_blanks_wide(const char *p, const char * /*end*/)
{
	return p;
}

const char *pass_zeros_wide(const char *p, const char * /*end*/)
{
	return p;
}

const char *pass_digits_wide(const char *p, const char * /*end*/)
{
	return p;
}
#endif
