// SPDX-License-Identifier: MIT
#include "utf16.h"

namespace {

// The unit of two bytes in the order of the text, whatever the host's: the
// bytes are never read as a unit of the host's.
unsigned unit_of(ByteOrder order, unsigned first, unsigned second)
{
	return order == ByteOrder::little_endian ? first | second << 8
	                                         : first << 8 | second;
}

unsigned take_unit(Pieces *p, ByteOrder order)
{
	const unsigned first = take_byte(p);
	return unit_of(order, first, take_byte(p));
}

// The unit k raw bytes after the next one to use, which are there.
unsigned unused_unit(const Pieces &p, std::size_t k, ByteOrder order)
{
	return unit_of(order, unused_byte(p, k), unused_byte(p, k + 1));
}

bool is_high_surrogate(unsigned unit)
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(unsigned unit)
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::size_t character_size(const Pieces &p, std::size_t k, ByteOrder order)
{
	const std::size_t there = available(p) - k;
	if (there < 2 || !is_high_surrogate(unused_unit(p, k, order)))
		return 2;
	if (there < 4)
		return p.status == RawStatus::ended ? 2 : 4;
	return is_low_surrogate(unused_unit(p, k + 2, order)) ? 4 : 2;
}

unsigned take_character(Pieces *p, ByteOrder order)
{
	const unsigned unit = take_unit(p, order);
	if (is_high_surrogate(unit) && available(*p) >= 2 &&
	    is_low_surrogate(unused_unit(*p, 0, order))) {
		const unsigned low = take_unit(p, order);
		return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
	}
	return is_high_surrogate(unit) || is_low_surrogate(unit)
	               ? replacement_character
	               : unit;
}

// Its bytes outside ASCII are part of no value, and show what the
// character was.
int encode(unsigned character, char *bytes)
{
	if (character < 0x80) {
		bytes[0] = static_cast<char>(character);
		return 1;
	}
	int size = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
	static constexpr unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
	for (int k = size - 1; k > 0; --k, character >>= 6)
		bytes[k] = static_cast<char>(0x80 | (character & 0x3F));
	bytes[0] = static_cast<char>(lead[size] | character);
	return size;
}

// A pair's UTF-8 leads with 0xF0 or more, every other character's with a
// byte that is no continuation.
int raw_size_of_utf8(const char *utf8, int size)
{
	int raw = 0;
	for (const char *p = utf8; p != utf8 + size; ++p) {
		const auto byte = static_cast<unsigned char>(*p);
		raw += byte >= 0xF0 ? 4 : (byte & 0xC0) != 0x80 ? 2 : 0;
	}
	return raw;
}

// The end is past what is there: where that is past limit, there is
// nothing to walk.
std::size_t cut_character_end(const Pieces &p, ByteOrder order,
                              std::size_t limit)
{
	if (available(p) > limit)
		return 0;
	std::size_t k = 0;
	while (k < available(p))
		k += character_size(p, k, order);
	return k != available(p) && k <= limit + 1 ? k : 0;
}
