// SPDX-License-Identifier: MIT
#ifndef SUBSET_SCAN_H
#define SUBSET_SCAN_H

// Passing runs of bytes of one class: the blanks before a value, its leading
// zeros, the digits of a value past the range. Long runs are passed a block
// of bytes at a time: 32 with AVX2 where the processor and the system have
// it, else 16 with SSE2, else a machine word. Every way of passing a block
// is declared here, so that the tests can check each of them in every
// build, whichever the reader takes.

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#define SUBSET_AVX2_BLOCKS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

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
// into its neighbour.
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

#ifdef SUBSET_AVX2_BLOCKS
// Built for AVX2 whatever the build asks for, and used only where
// avx2_usable says so.
struct Avx2Blocks {
	static constexpr int size = 32;

	template <const ByteClass &c>
	[[gnu::target("avx2")]] static bool all_belong(const char *p)
	{
		return mask(in<c>(load(p))) == ~0U;
	}

	// [p, end) a block at a time, four at a time while they last: the
	// first block that is not all of the class, or where fewer than a
	// block are left. The first block is where the run is, and those
	// after it are aligned, so that no load splits a line of the cache.
	template <const ByteClass &c>
	[[gnu::target("avx2")]] static const char *pass_blocks(const char *p,
	                                                       const char *end)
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

	// Up to the block of [p, end) that holds a Ctrl-Z, or where fewer
	// than a block are left.
	[[gnu::target("avx2")]] static const char *find_ctrl_z(const char *p,
	                                                       const char *end)
	{
		const __m256i ctrl_z = _mm256_set1_epi8('\x1A');
		while (end - p >= size &&
		       mask(_mm256_cmpeq_epi8(load(p), ctrl_z)) == 0)
			p += size;
		return p;
	}

	[[gnu::target("avx2")]] static __m256i load(const char *p)
	{
		return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
	}

	// All ones in each byte of the block that is of the class.
	template <const ByteClass &c>
	[[gnu::target("avx2")]] static __m256i in(__m256i v)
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
	[[gnu::target("avx2")]] static __m256i in_blank(__m256i v)
	{
		const __m256i by_low_bits = _mm256_setr_epi8(
			' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f',
			'\r', 0, 0, ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n',
			'\v', '\f', '\r', 0, 0);
		return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(by_low_bits, v),
		                         v);
	}

	[[gnu::target("avx2")]] static unsigned mask(__m256i v)
	{
		return static_cast<unsigned>(_mm256_movemask_epi8(v));
	}

	[[gnu::target("avx2")]] static __m256i in_range(__m256i v, ByteRange r)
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

// Whether the processor has AVX2 and the system keeps its registers
// across a switch of threads.
inline bool avx2_usable()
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
#endif

// Whether AVX2 passes long runs: asked of the processor at the first long
// run, not at start-up, for that costs more than short input would save.
// The tests set it to try each way.
enum class Wide : unsigned char {
	undecided,
	avx2,
	none
};

// Where a run is long enough for the question to pay.
constexpr int long_run = 128;

// Whether AVX2 is to be used on [p, end), deciding it where that is still
// to be done.
inline bool wide_enough(const char *p, const char *end, Wide *wide)
{
#ifdef SUBSET_AVX2_BLOCKS
	if (end - p < long_run || *wide == Wide::none)
		return false;
	if (*wide == Wide::undecided)
		*wide = avx2_usable() ? Wide::avx2 : Wide::none;
	return *wide == Wide::avx2;
#else
	static_cast<void>(p);
	static_cast<void>(end);
	static_cast<void>(wide);
	return false;
#endif
}

// The first Ctrl-Z of [p, end), or end, a block at a time, with AVX2 where
// *wide says so: the C library's memchr looks at a byte at a time on
// Windows.
inline const char *find_ctrl_z(const char *p, const char *end, Wide *wide)
{
	if (wide_enough(p, end, wide)) {
#ifdef SUBSET_AVX2_BLOCKS
		p = Avx2Blocks::find_ctrl_z(p, end);
#endif
	}
#ifdef __SSE2__
	const __m128i ctrl_z = _mm_set1_epi8('\x1A');
	for (; end - p >= 16; p += 16) {
		const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(
			_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
			ctrl_z));
		if (found != 0)
			return p + __builtin_ctz(static_cast<unsigned>(found));
	}
#endif
	while (p != end && *p != '\x1A')
		++p;
	return p;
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

// The first byte of [p, end) that is not of the class, or end. Most runs
// are a byte long or empty (a blank between values, a value with no leading
// zero), so blocks are tried only once a run is past its first byte.
template <const ByteClass &c, class Blocks = NativeBlocks>
const char *pass(const char *p, const char *end)
{
	while (p != end && belongs<c>(*p)) {
		++p;
		if (p == end || !belongs<c>(*p))
			break;
		p = pass_blocks<c, Blocks>(p, end);
	}
	return p;
}

// As pass, with AVX2 for the long runs where *wide says so, or once it is
// decided that it does.
template <const ByteClass &c>
const char *pass(const char *p, const char *end, Wide *wide)
{
	while (p != end && belongs<c>(*p)) {
		++p;
		if (p == end || !belongs<c>(*p))
			break;
		if (wide_enough(p, end, wide)) {
#ifdef SUBSET_AVX2_BLOCKS
			p = Avx2Blocks::pass_blocks<c>(p, end);
#endif
		}
		p = pass_blocks<c, NativeBlocks>(p, end);
	}
	return p;
}

#endif
