// SPDX-License-Identifier: MIT
#ifndef SUBSET_READER_H
#define SUBSET_READER_H

// The values: optionally signed decimal integers, read from a source of
// bytes in pieces, with why reading stopped, the text of a value that could
// not be read, and what is left for the next reader.

#include "streams.h"

enum class ReadStatus {
	ok,
	input_ended,
	not_integer,
	out_of_range,
	read_error
};

// How far a value reads as a decimal number: an optional sign, digits, a
// point or a comma, and digits.
enum class Form : unsigned char {
	nothing, // no byte yet
	sign,
	whole, // digits, after the sign if any
	mark,  // the point or comma after them
	fraction,
	other // anything else
};

// The first bytes of a value, as the input holds them, and what all of it,
// as far as the input has been read, is like.
struct ValueText {
	char bytes[32];
	int size;
	bool more; // more bytes of the value follow those
	Form form;
	char mark;      // the point or the comma, where form is mark or past it
	bool separated; // a comma or a semicolon stands in it
};

// Reads from the source only when every byte it holds has been used, so it
// never waits for input that it does not need. Where reading stops, and
// why, is kept here alone: the input's end among the rest.
struct Reader {
	Source source;
	const char *next; // the first byte of the piece not used yet
	const char *end;  // the end of the piece
	// Where the value read last starts in the piece, or null before the
	// first; where it started in an earlier piece, the bytes it had there.
	const char *value_start;
	bool value_spans_pieces;
	ValueText value_before_piece;
	int count;         // of the values read
	ReadStatus status; // ok, or why reading stopped, for good
	int error;         // where status is read_error, minus the error number
};

// The source ends once: after it returns 0 or a failure, it returns that
// again at every call without reading, as the text layer's does.
Reader make_reader(const Source &source);

// Reads up to count optionally signed decimal integers, each after any white
// space, into values, and says whether it read them all; where it did not,
// the reader's status says why, and nothing is read again. A value is a
// whole token, up to the next white space or the end of the input: one that
// is not all a sign and digits is not an integer, and an integer outside
// the range of int is out of range. The byte after the sign and the digits
// that the last value starts with is left unused, and so is every byte
// after it.
bool read_ints(Reader *reader, int *values, int count);

// The value that read_ints read last, or could not read: from its first
// byte to the blank after it, as far as the input has been read, which this
// reads further only to make its last character whole (the source's held);
// its form, of all of that.
ValueText last_value(const Reader &reader);

// Finishes the source, handing it back the bytes read but not used, and
// telling it whether reading stopped at a value that was no integer, or out
// of range. Returns what the source's finish returns.
int finish_reading(Reader *reader, bool mistaken);

#endif
