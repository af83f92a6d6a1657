// SPDX-License-Identifier: MIT
#include "text.h"

#include <cstring>

namespace {

struct Mark {
	const char *bytes;
	int size;
	Encoding encoding;
};

constexpr Mark marks[] = {
	{"\xEF\xBB\xBF", 3, Encoding::bytes},
	{"\xFF\xFE", 2, Encoding::utf16_little_endian},
	{"\xFE\xFF", 2, Encoding::utf16_big_endian},
};

// What a character outside ASCII reads as: a byte of no value.
constexpr char outside_ascii = '\x80';
constexpr int no_byte = -1;

// Whether the size bytes at p start as the mark does, as far as both go.
// A loop rather than memcmp, which the dynamic loader would have to find
// at every start.
bool agrees(const Mark &mark, const char *p, int size)
{
	for (int k = 0; k < size && k < mark.size; ++k)
		if (p[k] != mark.bytes[k])
			return false;
	return true;
}

// Decides the encoding from the first bytes of the input, unless they may
// still become a mark and more may come. Returns the size of the mark.
int decide(Text *t, const char *p, int size)
{
	for (const Mark &mark : marks) {
		if (!agrees(mark, p, size))
			continue;
		if (size >= mark.size) {
			t->encoding = mark.encoding;
			return mark.size;
		}
		if (!t->ended)
			return 0;
	}
	t->encoding = Encoding::bytes;
	return 0;
}

void end(Text *t, int result)
{
	t->ended = true;
	t->raw_result = result;
}

// Reads a raw piece into pending; false when the raw source has ended.
bool read_raw(Text *t)
{
	const int n = t->raw.read(t->raw.state, &t->pending);
	if (n <= 0) {
		end(t, n);
		t->pending_size = 0;
		return false;
	}
	t->pending_size = n;
	return true;
}

// Reads until the encoding is decided. The common case decides on the
// first piece as it is; a piece too short for that is gathered in start.
// Returns -1 when the raw source fails before that.
int decide_encoding(Text *t)
{
	if (!read_raw(t))
		return t->raw_result;
	const int mark = decide(t, t->pending, t->pending_size);
	if (t->encoding != Encoding::undecided) {
		t->pending += mark;
		t->pending_size -= mark;
		return 0;
	}
	for (;;) {
		while (t->pending_size > 0 &&
		       t->start_end < static_cast<int>(sizeof t->start)) {
			t->start[t->start_end++] = *t->pending++;
			--t->pending_size;
		}
		t->start_begin = decide(t, t->start, t->start_end);
		if (t->encoding != Encoding::undecided)
			return 0;
		if (!read_raw(t) && t->raw_result < 0)
			return -1;
	}
}

int hand_out(Text *t, const char **piece, const char *bytes, int size,
             int raw_per_byte)
{
	*piece = bytes;
	t->raw_per_byte = raw_per_byte;
	return size;
}

// One-byte text is handed out as it came, up to a Ctrl-Z where that ends
// it: what follows is read no further, and goes back with the rest.
int read_bytes(Text *t, const char **piece)
{
	const bool from_start = t->start_begin != t->start_end;
	const char *bytes = nullptr;
	int size = 0;
	if (from_start) {
		bytes = t->start + t->start_begin;
		size = t->start_end - t->start_begin;
	} else if (t->pending_size > 0 || (!t->ended && read_raw(t))) {
		bytes = t->pending;
		size = t->pending_size;
	} else {
		return t->raw_result;
	}
	if (t->raw.ends_at_ctrl_z) {
		const void *ctrl_z = std::memchr(
			bytes, '\x1A', static_cast<std::size_t>(size));
		if (ctrl_z != nullptr) {
			size = static_cast<int>(
				static_cast<const char *>(ctrl_z) - bytes);
			end(t, 0);
		}
	}
	if (from_start) {
		t->start_begin += size;
	} else {
		t->pending += size;
		t->pending_size -= size;
	}
	return size > 0 ? hand_out(t, piece, bytes, size, 1) : 0;
}

// The next raw byte of UTF-16 text, or no_byte when none is there: none has
// come, or one would have to be waited for and may_wait is false.
int next_raw_byte(Text *t, bool may_wait)
{
	if (t->start_begin != t->start_end)
		return static_cast<unsigned char>(t->start[t->start_begin++]);
	if (t->pending_size == 0 && (!may_wait || t->ended || !read_raw(t)))
		return no_byte;
	--t->pending_size;
	return static_cast<unsigned char>(*t->pending++);
}

int read_utf16(Text *t, const char **piece)
{
	int size = 0;
	while (size < static_cast<int>(sizeof t->decoded)) {
		// Only the first byte of a call is waited for, so that what
		// has come is handed out at once.
		const int first = t->carried != no_byte
		                          ? t->carried
		                          : next_raw_byte(t, size == 0);
		t->carried = no_byte;
		if (first == no_byte)
			break;
		const int second = next_raw_byte(t, size == 0);
		if (second == no_byte) {
			t->carried = first;
			break;
		}
		const int unit = t->encoding == Encoding::utf16_little_endian
		                         ? first | second << 8
		                         : first << 8 | second;
		t->decoded[size++] =
			unit < 0x80 ? static_cast<char>(unit) : outside_ascii;
	}
	if (size > 0)
		return hand_out(t, piece, t->decoded, size, 2);
	// Half a character where the input ends is no character; where it
	// fails, the other half might have come.
	if (t->carried != no_byte && t->raw_result == 0) {
		t->carried = no_byte;
		t->decoded[0] = outside_ascii;
		return hand_out(t, piece, t->decoded, 1, 1);
	}
	return t->raw_result;
}

int read_text(void *state, const char **piece)
{
	auto *t = static_cast<Text *>(state);
	if (t->encoding == Encoding::undecided) {
		if (decide_encoding(t) < 0)
			return -1;
		if (t->encoding == Encoding::undecided)
			return t->raw_result;
	}
	if (t->encoding == Encoding::bytes)
		return read_bytes(t, piece);
	// Where the mark came in start, the byte after it is the first of a
	// character.
	return read_utf16(t, piece);
}

void give_back_text(void *state, int count)
{
	auto *t = static_cast<Text *>(state);
	const int raw = count * t->raw_per_byte +
	                (t->start_end - t->start_begin) + t->pending_size +
	                (t->carried != no_byte ? 1 : 0);
	if (raw > 0)
		t->raw.give_back(t->raw.state, raw);
}

} // namespace

Source text_source(Text *text, const Source &raw)
{
	*text = {};
	text->raw = raw;
	text->carried = no_byte;
	text->raw_per_byte = 1;
	return {read_text, give_back_text, text, false};
}
