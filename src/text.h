// SPDX-License-Identifier: MIT
#ifndef SUBSET_TEXT_H
#define SUBSET_TEXT_H

#include "reader.h"

// Text as editors save it, read from a source of raw bytes: a UTF-8 byte
// order mark at the start is skipped, and input that starts with a UTF-16
// one (FF FE little-endian, FE FF big-endian) is read as UTF-16, each
// character outside ASCII as a byte that is part of no value. What is
// handed back goes back to the raw source whole: a UTF-16 character as its
// two bytes.
enum class Encoding {
	undecided,
	bytes, // UTF-8, ASCII or any other one-byte encoding
	utf16_little_endian,
	utf16_big_endian
};

struct Text {
	Source raw;
	Encoding encoding;
	bool ended;     // the raw source has ended or failed, or a Ctrl-Z came
	int raw_result; // then: 0, or -1 for a failure
	// Raw bytes read and not yet handed out, in this order: the start of
	// the input while it may still become a byte order mark, and the rest
	// of the last raw piece.
	char start[3];
	int start_begin;
	int start_end;
	const char *pending;
	int pending_size;
	int carried; // a byte of a UTF-16 character whose other is to come
	// The UTF-16 text decoded last, and how many raw bytes each byte
	// handed out last stands for.
	char decoded[512];
	int raw_per_byte;
};

// The decoded text of raw, as a source for the reader. text holds its
// state and must outlive it.
Source text_source(Text *text, const Source &raw);

#endif
