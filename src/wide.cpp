// SPDX-License-Identifier: MIT
#include "wide.h"

#include "byte_class.h"

#ifdef SUBSET_NARROW_WAY
Way chosen_way = Way::narrow;
#else
Way chosen_way = Way::undecided;
#endif

void choose_way(Way way)
{
	chosen_way = way;
}

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>
#include <type_traits>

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
// whatever the build asks for, and runs only once avx2_usable said so: the
// steps of blocks.h too, which are included here for that.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))),                  \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "blocks.h"

namespace {

// For each value of a byte's low four bits, the one member of the class that
// has them, or a byte that has other low bits, where every member is below
// 0x80 and no two share them; else not usable.
struct ByLowBits {
	char bytes[16];
	bool usable;
};

constexpr ByLowBits by_low_bits(const ByteClass &c)
{
	ByLowBits table{};
	bool taken[16] = {};
	table.usable = true;
	for (int n = 0; n < 16; ++n)
		table.bytes[n] = static_cast<char>(n == 0 ? 1 : 0);
	for (int k = 0; k < c.count; ++k) {
		for (int b = c.ranges[k].first; b <= c.ranges[k].last; ++b) {
			table.usable =
				table.usable && b < 0x80 && !taken[b & 15];
			taken[b & 15] = true;
			table.bytes[b & 15] = static_cast<char>(b);
		}
	}
	return table;
}

struct Avx2Blocks {
	static constexpr int size = 32;
	using Block = __m256i;

	static __m256i load(const char *p)
	{
		return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
	}

	static __m256i load_aligned(const char *p)
	{
		return _mm256_load_si256(reinterpret_cast<const __m256i *>(p));
	}

	static __m256i splat(unsigned char byte)
	{
		return _mm256_set1_epi8(static_cast<char>(byte));
	}

	static __m256i sub(__m256i x, __m256i y)
	{
		return _mm256_sub_epi8(x, y);
	}

	static __m256i subs(__m256i x, __m256i y)
	{
		return _mm256_subs_epu8(x, y);
	}

	static __m256i eq(__m256i x, __m256i y)
	{
		return _mm256_cmpeq_epi8(x, y);
	}

	static __m256i bit_and(__m256i x, __m256i y)
	{
		return _mm256_and_si256(x, y);
	}

	static __m256i bit_or(__m256i x, __m256i y)
	{
		return _mm256_or_si256(x, y);
	}

	static __m256i bit_xor(__m256i x, __m256i y)
	{
		return _mm256_xor_si256(x, y);
	}

	static __m256i min(__m256i x, __m256i y)
	{
		return _mm256_min_epu8(x, y);
	}

	static __m256i zero()
	{
		return _mm256_setzero_si256();
	}

	static unsigned mask(__m256i v)
	{
		return static_cast<unsigned>(_mm256_movemask_epi8(v));
	}

	static constexpr unsigned all_bits = ~0U;

	// A class of several ranges by its members' low four bits, in two
	// steps rather than a comparison for each range, where they tell the
	// members apart: the blanks. A byte of 0x80 or more looks up 0, and
	// is no member either.
	template <const ByteClass &c>
	struct ShuffleTest : MemberTest<c, Avx2Blocks> {
		static constexpr ByLowBits table = by_low_bits(c);

		static __m256i of(__m256i v)
		{
			const __m256i members =
				_mm256_broadcastsi128_si256(_mm_loadu_si128(
					reinterpret_cast<const __m128i *>(
						table.bytes)));
			return _mm256_cmpeq_epi8(
				_mm256_shuffle_epi8(members, v), v);
		}
	};

	template <const ByteClass &c>
	using Test =
		std::conditional_t<(c.count > 1 && by_low_bits(c).usable),
	                           ShuffleTest<c>, MemberTest<c, Avx2Blocks>>;
};

} // namespace

const char *pass_blanks_wide(const char *p, const char *end)
{
	return pass_blocks<blank, Avx2Blocks>(p, end);
}

const char *pass_zeros_wide(const char *p, const char *end)
{
	return pass_blocks<zero, Avx2Blocks>(p, end);
}

const char *pass_digits_wide(const char *p, const char *end)
{
	return pass_blocks<digit, Avx2Blocks>(p, end);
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
