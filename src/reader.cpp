#include "reader.h"

#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(SUBSET_PORTABLE_SCAN)
#define SUBSET_SCAN_SSE2 1
#include <emmintrin.h>
#endif

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// A set of bytes: one or two ranges, each from first to last.
struct ByteClass {
	unsigned char first;
	unsigned char last;
	unsigned char first2;
	unsigned char last2;
};

constexpr ByteClass blank = {' ', ' ', '\t', '\r'};
constexpr ByteClass zero = {'0', '0', '0', '0'};
constexpr ByteClass digit = {'0', '9', '0', '9'};

bool in_range(unsigned char b, unsigned char first, unsigned char last)
{
	return static_cast<unsigned char>(b - first) <= last - first;
}

bool belongs(ByteClass c, char byte)
{
	const auto b = static_cast<unsigned char>(byte);
	return in_range(b, c.first, c.last) || in_range(b, c.first2, c.last2);
}

// Long runs of blanks, zeros or digits are passed a block of bytes at a
// time: with the processor's vector instructions where it has them, else a
// machine word at a time.
#ifdef SUBSET_SCAN_SSE2
constexpr int block_size = 16;

__m128i bytes_in_range(__m128i v, unsigned char first, unsigned char last)
{
	const __m128i offset =
		_mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(first)));
	const __m128i excess = _mm_subs_epu8(
		offset, _mm_set1_epi8(static_cast<char>(last - first)));
	return _mm_cmpeq_epi8(excess, _mm_setzero_si128());
}

bool block_belongs(ByteClass c, const char *p)
{
	const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
	const __m128i inside =
		_mm_or_si128(bytes_in_range(v, c.first, c.last),
	                     bytes_in_range(v, c.first2, c.last2));
	return _mm_movemask_epi8(inside) == 0xFFFF;
}
#else
// Each test sets the high bit of every byte of the word for which it holds,
// and no byte borrows from or carries into its neighbour.
using Word = std::uintptr_t;
constexpr int block_size = sizeof(Word);
constexpr Word ones = ~Word{0} / 0xFF;
constexpr Word high_bits = ones * 0x80;

// For bytes below 0x80: which are below n, n being at most 0x80.
Word bytes_below(Word low, unsigned char n)
{
	return ~((low | high_bits) - ones * n) & high_bits;
}

Word bytes_in_range(Word low, unsigned char first, unsigned char last)
{
	return bytes_below(low, last + 1) & ~bytes_below(low, first);
}

bool block_belongs(ByteClass c, const char *p)
{
	Word w;
	std::memcpy(&w, p, sizeof w);
	const Word low = w & ~high_bits;
	const Word inside = (bytes_in_range(low, c.first, c.last) |
	                     bytes_in_range(low, c.first2, c.last2)) &
	                    ~w;
	return inside == high_bits;
}
#endif

// The first byte of [p, end) that is not of the class, or end. Most runs
// are a byte long or empty (a blank between values, a value with no leading
// zero), so blocks are tried only once a run is past its first byte.
const char *pass(ByteClass c, const char *p, const char *end)
{
	while (p != end && belongs(c, *p)) {
		++p;
		if (p == end || !belongs(c, *p))
			break;
		while (end - p >= block_size && block_belongs(c, p))
			p += block_size;
	}
	return p;
}

// Whether there is a byte to look at, reading more when all are used.
bool fill(Reader *r)
{
	if (r->next != r->end)
		return true;
	if (r->ended)
		return false;
	const int n = r->source.read(r->source.state, r->buffer, r->capacity);
	if (n <= 0) {
		r->ended = true;
		r->failed = n < 0;
		return false;
	}
	r->next = r->buffer;
	r->end = r->buffer + n;
	return true;
}

void skip(Reader *r, ByteClass c)
{
	while (fill(r)) {
		r->next = pass(c, r->next, r->end);
		if (r->next != r->end)
			return;
	}
}

bool next_is(Reader *r, ByteClass c)
{
	return fill(r) && belongs(c, *r->next);
}

ReadStatus read_int(Reader *r, int *value)
{
	skip(r, blank);
	if (!fill(r))
		return r->failed ? ReadStatus::read_error
		                 : ReadStatus::input_ended;
	const char sign = *r->next;
	if (sign == '-' || sign == '+') {
		++r->next;
		if (!fill(r))
			return r->failed ? ReadStatus::read_error
			                 : ReadStatus::not_integer;
	}
	if (!belongs(digit, *r->next))
		return ReadStatus::not_integer;

	// Past the limit the magnitude stops growing, so it cannot overflow.
	const std::int64_t limit =
		sign == '-' ? -std::int64_t{INT_MIN} : INT_MAX;
	std::int64_t magnitude = 0;
	if (*r->next == '0')
		skip(r, zero);
	while (magnitude <= limit && next_is(r, digit))
		magnitude = magnitude * 10 + (*r->next++ - '0');
	if (magnitude > limit)
		skip(r, digit);
	if (r->failed)
		return ReadStatus::read_error;
	if (magnitude > limit)
		return ReadStatus::out_of_range;
	*value = static_cast<int>(sign == '-' ? -magnitude : magnitude);
	return ReadStatus::ok;
}

} // namespace

Reader make_reader(const Source &source, char *buffer, int capacity)
{
	return {source, buffer, capacity, buffer, buffer, false, false};
}

int read_ints(Reader *r, int *values, int count, ReadStatus *status)
{
	int i = 0;
	while (i < count &&
	       (*status = read_int(r, &values[i])) == ReadStatus::ok)
		++i;
	return i;
}

void give_back_unused(Reader *r)
{
	if (r->next != r->end)
		r->source.give_back(r->source.state,
		                    static_cast<int>(r->end - r->next));
}

namespace {

#ifdef _WIN32
// The descriptor stays in text mode, so that a CRLF reads as a line end and
// a Ctrl-Z ends the input, as everywhere on Windows.
int read_standard_input(void * /*state*/, char *buffer, int size)
{
	return _read(0, buffer, static_cast<unsigned>(size));
}

// Text mode drops the CR of each CRLF, so the descriptor's offset does not
// tell where in the file a byte read stood, and nothing is handed back.
void give_back_to_standard_input(void * /*state*/, int /*count*/)
{
}
#else
// No signal handler is installed, so no read is cut short by a signal.
int read_standard_input(void * /*state*/, char *buffer, int size)
{
	return static_cast<int>(
		read(STDIN_FILENO, buffer, static_cast<std::size_t>(size)));
}

// Fails, harmlessly, where the input cannot seek: a pipe, a terminal.
void give_back_to_standard_input(void * /*state*/, int count)
{
	lseek(STDIN_FILENO, -static_cast<off_t>(count), SEEK_CUR);
}
#endif

} // namespace

Source standard_input()
{
	return {read_standard_input, give_back_to_standard_input, nullptr};
}
