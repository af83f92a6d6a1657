// SPDX-License-Identifier: MIT
#ifndef SUBSET_TEXT_H
#define SUBSET_TEXT_H

#include "pieces.h"
#include "streams.h"

// Text as editors save it, read from a source of raw bytes: a UTF-8 byte
// order mark at the start is skipped, and input that starts with a UTF-16
// one (FF FE little-endian, FE FF big-endian) is read as UTF-16 and handed
// out as UTF-8, whose bytes outside ASCII are part of no value. What is
// handed back goes back to the raw source whole: a UTF-16 character as its
// two bytes.
enum class Encoding {
	undecided,
	bytes, // UTF-8, ASCII or any other one-byte encoding
	utf16_little_endian,
	utf16_big_endian
};

// What the bytes handed out last stand for.
enum class Handed {
	bytes,           // one raw byte each
	utf16,           // UTF-8 of UTF-16 text
	half_a_character // a replacement character for one raw byte
};

// The layers above learn where the input ends, and why, from a read that
// returns 0 or a failure, as every read after it does again.
struct Text {
	Pieces raw;
	Encoding encoding;
	// The UTF-16 text decoded last, and what was handed out last.
	char decoded[512];
	Handed handed;
	const char *handed_end;
};

// The decoded text of raw, as a source for the reader, which ends once; a
// Ctrl-Z ends one-byte text where ends_at_ctrl_z, as in Windows' text mode.
// text holds its state and must outlive it.
Source text_source(Text *text, const Source &raw, bool ends_at_ctrl_z);

#endif
