// SPDX-License-Identifier: MIT
#include "reader.h"

#include <climits>
#include <cstdint>

#include "scan.h"

namespace {

// Where a read of values stands in the piece: kept apart from the reader,
// so that it stays in registers, and handed back to it only where it reads
// more.
struct Cursor {
	Reader *reader;
	const char *next;
	const char *end;
	const char *value_start;
	bool value_spans_pieces;
	int error; // minus the error number where the source failed
};

// A value as last_value sees it.
struct SeenValue {
	ValueText text;
	const Source *source;
};

bool ends_input(const Source &source, char byte)
{
	return source.ends_at != nullptr && source.ends_at(source.state, byte);
}

// Follows the form of the value with its next byte.
void follow_form(ValueText *text, char byte)
{
	const bool is_digit = belongs<digit>(byte);
	switch (text->form) {
	case Form::nothing:
		text->form = byte == '-' || byte == '+' ? Form::sign
		             : is_digit                 ? Form::whole
		                                        : Form::other;
		break;
	case Form::sign:
		text->form = is_digit ? Form::whole : Form::other;
		break;
	case Form::whole:
		if (byte == '.' || byte == ',') {
			text->mark = byte;
			text->form = Form::mark;
		} else if (!is_digit) {
			text->form = Form::other;
		}
		break;
	case Form::mark:
	case Form::fraction:
		text->form = is_digit ? Form::fraction : Form::other;
		break;
	case Form::other:
		break;
	}
	text->separated = text->separated || byte == ',' || byte == ';';
}

// Whether byte ends a value: a blank, or a byte where the input ends.
bool ends_value(const Source &source, char byte)
{
	return belongs<blank>(byte) || ends_input(source, byte);
}

// Adds to text the bytes of [p, end) before the first that ends the
// value, as many as it has room for, and follows their form. Returns where
// it stopped: at the end, at a byte that ends the value, or at the first
// byte that it had no room for.
const char *keep_first_bytes(ValueText *text, const char *p, const char *end,
                             const Source &source)
{
	for (; p != end && !ends_value(source, *p); ++p) {
		if (text->size == static_cast<int>(sizeof text->bytes)) {
			text->more = true;
			return p;
		}
		text->bytes[text->size++] = *p;
		follow_form(text, *p);
	}
	return p;
}

// Whether a digit after a value of that form leaves the form as it is.
bool digits_change_nothing(Form form)
{
	return form == Form::whole || form == Form::fraction ||
	       form == Form::other;
}

// The value's bytes as they come, to the first that ends it: the first of
// them kept, and the form followed over all, the digits past those kept
// passed as reading passes them, for a value may be millions of them.
// Whether more may follow.
bool see_value(void *seen, const char *bytes, int size)
{
	auto *s = static_cast<SeenValue *>(seen);
	const char *const end = bytes + size;
	for (const char *p = keep_first_bytes(&s->text, bytes, end, *s->source);
	     p != end; ++p) {
		if (ends_value(*s->source, *p))
			return false;
		follow_form(&s->text, *p);
		if (digits_change_nothing(s->text.form))
			p = pass<digit>(p + 1, end) - 1;
	}
	return true;
}

// The value being read may go on into the next piece: what this one holds
// of it is kept, for the piece goes away. Out of line, so that the common
// path stays small.
[[gnu::noinline]] void keep_value_start(Cursor *c)
{
	ValueText *kept = &c->reader->value_before_piece;
	if (!c->value_spans_pieces)
		*kept = {};
	c->value_spans_pieces = true;
	// Only the bytes that it has room for: those that reading passes
	// after them are digits, which change nothing of the form.
	keep_first_bytes(kept, c->value_start, c->end, c->reader->source);
}

// Whether there is a byte to look at, reading more when all are used:
// more than 0 where there is, else what the source's read returned.
int fill(Cursor *c)
{
	if (c->next != c->end)
		return 1;
	if (c->value_start != nullptr)
		keep_value_start(c);
	const Source &source = c->reader->source;
	const char *piece = nullptr;
	const int n = source.read(source.state, &piece);
	if (n <= 0) {
		// What the piece held of the value is kept.
		if (c->value_start != nullptr)
			c->value_start = c->end;
		c->error = n;
		return n;
	}
	c->next = piece;
	c->end = piece + n;
	if (c->value_start != nullptr)
		c->value_start = piece;
	return n;
}

// As fill, where a value may start or end: 0 where the input ends at the
// next byte, which then stays unused, and is met again at every look after.
int look(Cursor *c)
{
	const int n = fill(c);
	return n > 0 && ends_input(c->reader->source, *c->next) ? 0 : n;
}

// Where a value starts, after the blanks before it.
void start_value(Cursor *c)
{
	c->value_start = c->next;
	c->value_spans_pieces = false;
}

template <const ByteClass &c> void skip(Cursor *cursor)
{
	while (fill(cursor) > 0) {
		cursor->next = pass<c>(cursor->next, cursor->end);
		if (cursor->next != cursor->end)
			return;
	}
}

template <const ByteClass &c> bool next_is(Cursor *cursor)
{
	return fill(cursor) > 0 && belongs<c>(*cursor->next);
}

// The magnitude of the digits that the cursor is at, passing them all. Past
// limit it stops growing, so that it cannot overflow.
std::int64_t read_magnitude(Cursor *cursor, std::int64_t limit)
{
	std::int64_t magnitude = 0;
	if (*cursor->next == '0')
		skip<zero>(cursor);
	while (magnitude <= limit && next_is<digit>(cursor))
		magnitude = magnitude * 10 + (*cursor->next++ - '0');
	if (magnitude > limit)
		skip<digit>(cursor);
	return magnitude;
}

// What it means where a look found no byte: that the input failed, or
// at_end.
ReadStatus without_byte(int looked, ReadStatus at_end)
{
	return looked < 0 ? ReadStatus::read_error : at_end;
}

ReadStatus read_int(Cursor *cursor, int *value)
{
	skip<blank>(cursor);
	const int first = look(cursor);
	if (first <= 0)
		return without_byte(first, ReadStatus::input_ended);
	start_value(cursor);
	const char sign = *cursor->next;
	if (sign == '-' || sign == '+') {
		++cursor->next;
		const int after_sign = fill(cursor);
		if (after_sign <= 0)
			return without_byte(after_sign,
			                    ReadStatus::not_integer);
	}
	if (!belongs<digit>(*cursor->next))
		return ReadStatus::not_integer;

	const std::int64_t limit =
		sign == '-' ? -std::int64_t{INT_MIN} : INT_MAX;
	const std::int64_t magnitude = read_magnitude(cursor, limit);
	// A value is a whole token: 1,5 is no 1. Out of range whatever its
	// other digits are, even where the input failed after them.
	const int after = look(cursor);
	if (after > 0 && !belongs<blank>(*cursor->next))
		return ReadStatus::not_integer;
	if (magnitude > limit)
		return ReadStatus::out_of_range;
	if (after < 0)
		return ReadStatus::read_error;
	*value = static_cast<int>(sign == '-' ? -magnitude : magnitude);
	return ReadStatus::ok;
}

} // namespace

Reader make_reader(const Source &source)
{
	Reader reader{};
	reader.source = source;
	return reader;
}

bool read_ints(Reader *reader, int *values, int count)
{
	Cursor cursor{reader,
	              reader->next,
	              reader->end,
	              reader->value_start,
	              reader->value_spans_pieces,
	              0};
	for (int k = 0; k < count && reader->status == ReadStatus::ok; ++k) {
		reader->status = read_int(&cursor, &values[k]);
		if (reader->status == ReadStatus::ok)
			++reader->count;
	}
	reader->next = cursor.next;
	reader->end = cursor.end;
	reader->value_start = cursor.value_start;
	reader->value_spans_pieces = cursor.value_spans_pieces;
	if (reader->status == ReadStatus::read_error)
		reader->error = cursor.error;
	return reader->status == ReadStatus::ok;
}

ValueText last_value(const Reader &reader)
{
	SeenValue seen{{}, &reader.source};
	if (reader.value_spans_pieces)
		seen.text = reader.value_before_piece;
	const Source &source = reader.source;
	// The value may go on in what the source has read and kept back.
	if (reader.value_start != nullptr &&
	    see_value(&seen, reader.value_start,
	              static_cast<int>(reader.end - reader.value_start)) &&
	    source.held != nullptr)
		source.held(source.state, see_value, &seen);
	return seen.text;
}

int finish_reading(Reader *reader, bool mistaken)
{
	return reader->source.finish(
		reader->source.state,
		static_cast<int>(reader->end - reader->next), mistaken);
}
