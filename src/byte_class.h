// SPDX-License-Identifier: MIT
#ifndef SUBSET_BYTE_CLASS_H
#define SUBSET_BYTE_CLASS_H

// The classes of bytes that the reader passes runs of, and that tell the
// form of a value: each a few ranges, which every way of passing a run
// derives its tests from, so that a class is changed here alone.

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

constexpr bool is_one_byte(const ByteClass &c)
{
	return c.count == 1 && c.ranges[0].first == c.ranges[0].last;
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

#endif
