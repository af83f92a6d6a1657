// SPDX-License-Identifier: MIT
#ifndef SUBSET_UTF16_H
#define SUBSET_UTF16_H

// UTF-16 turned into UTF-8 a character at a time, from the raw bytes of
// pieces.h, which may stop inside a character: how many raw bytes the next
// one takes, as far as that is known yet, the character, and its UTF-8. A
// surrogate pair is one character; a surrogate with no partner, or half a
// unit where the input ends, reads as the replacement character. The units
// are read in the text's byte order, whatever the host's.

#include <cstddef>

#include "pieces.h"

enum class ByteOrder : unsigned char {
	little_endian,
	big_endian
};

constexpr unsigned replacement_character = 0xFFFD;
constexpr int longest_utf8 = 4;

// How many raw bytes the character k bytes on takes, as far as that is
// known: a high surrogate takes four, with the low one after it, until the
// input has ended.
std::size_t character_size(const Pieces &p, std::size_t k, ByteOrder order);

// Uses the next character, whose raw bytes are there, and returns it.
unsigned take_character(Pieces *p, ByteOrder order);

// Writes the character as UTF-8 into bytes, which have room for
// longest_utf8, and returns how many it wrote.
int encode(unsigned character, char *bytes);

// How many raw bytes the UTF-8 [utf8, utf8 + size) stands for, which
// starts with a character: two a character, four a pair.
int raw_size_of_utf8(const char *utf8, int size);

// How many raw bytes, from the next one to use, would make the last
// character of those there whole, where they cut it and gather can make it
// whole with limit bytes kept: where they are at most limit, and the end at
// most limit + 1 bytes on. Else 0.
std::size_t cut_character_end(const Pieces &p, ByteOrder order,
                              std::size_t limit);

#endif
