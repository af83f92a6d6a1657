// SPDX-License-Identifier: MIT
#include "reader.h"

#include <climits>
#include <cstdint>

#include "scan.h"

namespace {

// Whether there is a byte to look at, reading more when all are used.
bool fill(Reader *reader)
{
	if (reader->next != reader->end)
		return true;
	if (reader->ended)
		return false;
	const char *piece = nullptr;
	const int n = reader->source.read(reader->source.state, &piece);
	if (n <= 0) {
		reader->ended = true;
		reader->failed = n < 0;
		return false;
	}
	reader->next = piece;
	reader->end = piece + n;
	return true;
}

template <const ByteClass &c> void skip(Reader *reader)
{
	while (fill(reader)) {
		reader->next = pass<c>(reader->next, reader->end);
		if (reader->next != reader->end)
			return;
	}
}

template <const ByteClass &c> bool next_is(Reader *reader)
{
	return fill(reader) && belongs<c>(*reader->next);
}

ReadStatus read_int(Reader *reader, int *value)
{
	skip<blank>(reader);
	if (!fill(reader))
		return reader->failed ? ReadStatus::read_error
		                      : ReadStatus::input_ended;
	const char sign = *reader->next;
	if (sign == '-' || sign == '+') {
		++reader->next;
		if (!fill(reader))
			return reader->failed ? ReadStatus::read_error
			                      : ReadStatus::not_integer;
	}
	if (!belongs<digit>(*reader->next))
		return ReadStatus::not_integer;

	// Past the limit the magnitude stops growing, so it cannot overflow.
	const std::int64_t limit =
		sign == '-' ? -std::int64_t{INT_MIN} : INT_MAX;
	std::int64_t magnitude = 0;
	if (*reader->next == '0')
		skip<zero>(reader);
	while (magnitude <= limit && next_is<digit>(reader))
		magnitude = magnitude * 10 + (*reader->next++ - '0');
	// Out of range whatever its other digits are, even those that could
	// not be read.
	if (magnitude > limit) {
		skip<digit>(reader);
		return ReadStatus::out_of_range;
	}
	if (reader->failed)
		return ReadStatus::read_error;
	*value = static_cast<int>(sign == '-' ? -magnitude : magnitude);
	return ReadStatus::ok;
}

} // namespace

Reader make_reader(const Source &source)
{
	return {source, nullptr, nullptr, false, false};
}

int read_ints(Reader *reader, int *values, int count, ReadStatus *status)
{
	int i = 0;
	ReadStatus last = ReadStatus::ok;
	while (i < count &&
	       (last = read_int(reader, &values[i])) == ReadStatus::ok)
		++i;
	*status = last;
	return i;
}

void give_back_unused(Reader *reader)
{
	reader->source.give_back(reader->source.state,
	                         static_cast<int>(reader->end - reader->next));
}
