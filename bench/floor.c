/* SPDX-License-Identifier: MIT */
/* The floor of passing runs with one instruction set, FLOOR_AVX2, FLOOR_SSE2
   or else a machine word: reads standard input as the program does, in
   reads of its size into a buffer aligned as its own, and tests every byte
   of each with that instruction set's best test of the class that argv[1]
   names (blank, zero or digit), four blocks a step, aligned, with one
   question a step, as the program passes a long run. Written apart from the
   program's own tests, so that it measures the instruction set rather than
   the program; how many steps held another byte goes to a volatile, so that
   no test is left out. */
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define read _read
#else
#include <unistd.h>
#endif
#if defined(FLOOR_AVX2)
#include <immintrin.h>
#elif defined(FLOOR_SSE2)
#include <emmintrin.h>
#endif

#include "read_size.h"

enum kind {
	blank,
	zero,
	digit
};

#if defined(FLOOR_AVX2)
enum {
	block = 32
};
typedef __m256i vector;
#define LOAD(p) _mm256_load_si256((const __m256i *)(p))
#define SPLAT(b) _mm256_set1_epi8((char)(b))
#define EQ(x, y) _mm256_cmpeq_epi8(x, y)
#define AND(x, y) _mm256_and_si256(x, y)
#define ALL(x) ((unsigned)_mm256_movemask_epi8(x) == 0xFFFFFFFFU)

/* Blanks by their low four bits, looked up; a byte of 0x80 or more looks
   up 0. Zeros compared. */
static vector members(enum kind k, vector v)
{
	if (k == zero)
		return EQ(v, SPLAT('0'));
	return EQ(_mm256_shuffle_epi8(
			  _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t',
	                                   '\n', '\v', '\f', '\r', 0, 0, ' ', 0,
	                                   0, 0, 0, 0, 0, 0, 0, '\t', '\n',
	                                   '\v', '\f', '\r', 0, 0),
			  v),
	          v);
}

/* Digits reduced to 0 where they are digits. */
static vector far_from_digits(const char *p)
{
	return _mm256_subs_epu8(_mm256_sub_epi8(LOAD(p), SPLAT('0')), SPLAT(9));
}

static int step_holds(enum kind k, const char *p)
{
	if (k == digit)
		return ALL(
			EQ(_mm256_or_si256(
				   _mm256_or_si256(far_from_digits(p),
		                                   far_from_digits(p + block)),
				   _mm256_or_si256(
					   far_from_digits(p + 2 * block),
					   far_from_digits(p + 3 * block))),
		           _mm256_setzero_si256()));
	return ALL(AND(AND(members(k, LOAD(p)), members(k, LOAD(p + block))),
	               AND(members(k, LOAD(p + 2 * block)),
	                   members(k, LOAD(p + 3 * block)))));
}
#elif defined(FLOOR_SSE2)
enum {
	block = 16
};
typedef __m128i vector;
#define LOAD(p) _mm_load_si128((const __m128i *)(p))
#define SPLAT(b) _mm_set1_epi8((char)(b))

/* Zeros compared; the others reduced to 0 where they belong. */
static int step_holds(enum kind k, const char *p)
{
	const vector a = LOAD(p), b = LOAD(p + block), c = LOAD(p + 2 * block),
		     d = LOAD(p + 3 * block);
	vector far;
	switch (k) {
	case zero: {
		const vector z = SPLAT('0');
		return _mm_movemask_epi8(_mm_and_si128(
			       _mm_and_si128(_mm_cmpeq_epi8(a, z),
		                             _mm_cmpeq_epi8(b, z)),
			       _mm_and_si128(_mm_cmpeq_epi8(c, z),
		                             _mm_cmpeq_epi8(d, z)))) == 0xFFFF;
	}
	case blank: {
		const vector tab = SPLAT('\t'), span = SPLAT('\r' - '\t'),
			     space = SPLAT(' ');
#define BLANK(v)                                                               \
	_mm_min_epu8(_mm_subs_epu8(_mm_sub_epi8(v, tab), span),                \
	             _mm_xor_si128(v, space))
		far = _mm_or_si128(_mm_or_si128(BLANK(a), BLANK(b)),
		                   _mm_or_si128(BLANK(c), BLANK(d)));
		break;
	}
	default: {
		const vector first = SPLAT('0'), span = SPLAT(9);
#define DIGIT(v) _mm_subs_epu8(_mm_sub_epi8(v, first), span)
		far = _mm_or_si128(_mm_or_si128(DIGIT(a), DIGIT(b)),
		                   _mm_or_si128(DIGIT(c), DIGIT(d)));
		break;
	}
	}
	return _mm_movemask_epi8(_mm_cmpeq_epi8(far, _mm_setzero_si128())) ==
	       0xFFFF;
}
#else
enum {
	block = sizeof(uintptr_t)
};
#define ONES (~(uintptr_t)0 / 0xFF)
#define HIGH (ONES * 0x80)

/* For bytes below 0x80: the high bit of those below n. */
static uintptr_t below(uintptr_t low, unsigned n)
{
	return ~((low | HIGH) - ONES * n) & HIGH;
}

static uintptr_t word_at(const char *p)
{
	uintptr_t w;
	memcpy(&w, p, sizeof w);
	return w;
}

/* The high bit of each blank or digit. */
static uintptr_t members(enum kind k, const char *p)
{
	const uintptr_t w = word_at(p), low = w & ~HIGH;
	const uintptr_t in =
		k == blank ? (below(low, '\r' + 1) & ~below(low, '\t')) |
				     (below(low, ' ' + 1) & ~below(low, ' '))
			   : below(low, '9' + 1) & ~below(low, '0');
	return in & ~w;
}

/* Zeros compared whole. */
static int step_holds(enum kind k, const char *p)
{
	if (k == zero)
		return ((word_at(p) ^ ONES * '0') |
		        (word_at(p + block) ^ ONES * '0') |
		        (word_at(p + 2 * block) ^ ONES * '0') |
		        (word_at(p + 3 * block) ^ ONES * '0')) == 0;
	return (members(k, p) & members(k, p + block) &
	        members(k, p + 2 * block) & members(k, p + 3 * block)) == HIGH;
}
#endif

#ifdef _MSC_VER
#define ALIGNED __declspec(align(4096))
#define INLINE __forceinline
#else
#define ALIGNED __attribute__((aligned(4096)))
#define INLINE inline __attribute__((always_inline))
#endif

static volatile size_t other;
static ALIGNED char buffer[read_size];

/* Built once for each class, so that the class is a constant in its
   tests, as in the program's. */
static INLINE void drain(enum kind k)
{
	int n;
	while ((n = (int)read(0, buffer, sizeof buffer)) > 0) {
		size_t others = 0;
		for (int at = 0; at + 4 * block <= n; at += 4 * block)
			others += !step_holds(k, buffer + at);
		other = others;
	}
}

int main(int argc, char **argv)
{
	const char *name = argc < 2 ? "blank" : argv[1];
#ifdef _WIN32
	_setmode(0, _O_BINARY);
#endif
	if (strcmp(name, "zero") == 0)
		drain(zero);
	else if (strcmp(name, "digit") == 0)
		drain(digit);
	else
		drain(blank);
	return 0;
}
