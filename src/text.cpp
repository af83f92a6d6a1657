// SPDX-License-Identifier: MIT
#include "text.h"

#include <cstddef>

#include "utf16.h"

namespace {

struct Mark {
	std::string_view bytes;
	Encoding encoding;
};

constexpr Mark marks[] = {
	{"\xEF\xBB\xBF", Encoding::bytes},
	{"\xFF\xFE", Encoding::utf16_little_endian},
	{"\xFE\xFF", Encoding::utf16_big_endian},
};
constexpr std::size_t longest_mark = 3;

// Whether start and the mark agree as far as both go. A loop rather than
// memcmp, which the dynamic loader would have to find at every start.
bool agree(std::string_view start, std::string_view mark)
{
	for (std::size_t k = 0; k < start.size() && k < mark.size(); ++k)
		if (start[k] != mark[k])
			return false;
	return true;
}

// The mark that the first bytes of the input start with, if any: undecided
// while they are a proper prefix of one and more may come.
Mark decide(std::string_view start, bool more_may_come)
{
	for (const Mark &mark : marks) {
		if (!agree(start, mark.bytes))
			continue;
		if (start.size() >= mark.bytes.size())
			return mark;
		if (more_may_come)
			return {"", Encoding::undecided};
	}
	return {"", Encoding::bytes};
}

int hand_out(Text *t, const char **piece, const char *bytes, int size,
             Handed handed)
{
	*piece = bytes;
	t->handed = handed;
	t->handed_end = bytes + size;
	return size;
}

// What a read returns where the text has no more bytes to hand out.
int no_more(const Pieces &raw)
{
	return raw.status == RawStatus::failed ? raw.error : 0;
}

// One-byte text is handed out as it came, a Ctrl-Z too: the reader's own
// scans stop at it, and ask whether it ends the text.
int read_bytes(Text *t, const char **piece)
{
	if (!gather(&t->raw, 1))
		return no_more(t->raw);
	std::string_view &raw = next_raw(&t->raw);
	const std::string_view bytes = raw;
	raw = {};
	return hand_out(t, piece, bytes.data(), static_cast<int>(bytes.size()),
	                Handed::bytes);
}

ByteOrder order_of(Encoding encoding)
{
	return encoding == Encoding::utf16_little_endian
	               ? ByteOrder::little_endian
	               : ByteOrder::big_endian;
}

// Whether the next character has come whole, reading pieces for it where
// wait says so and more may come.
bool character_there(Pieces *raw, ByteOrder order, bool wait)
{
	// Once the input has ended, a high half alone is a character.
	while (available(*raw) < character_size(*raw, 0, order))
		if (!wait || !gather(raw, character_size(*raw, 0, order)))
			return available(*raw) >=
			       character_size(*raw, 0, order);
	return true;
}

int read_utf16(Text *t, const char **piece)
{
	const ByteOrder order = order_of(t->encoding);
	int size = 0;
	// The first character of a call is waited for; after it, only what
	// has come is decoded, so that it is handed out at once.
	while (size <= static_cast<int>(sizeof t->decoded) - longest_utf8 &&
	       character_there(&t->raw, order, size == 0))
		size += encode(take_character(&t->raw, order),
		               t->decoded + size);
	if (size > 0)
		return hand_out(t, piece, t->decoded, size, Handed::utf16);
	// Half a character where the input ends is no character; where it
	// fails, the other half might have come.
	if (available(t->raw) == 1 && t->raw.status == RawStatus::ended) {
		take_byte(&t->raw);
		return hand_out(t, piece, t->decoded,
		                encode(replacement_character, t->decoded),
		                Handed::half_a_character);
	}
	return no_more(t->raw);
}

int read_text(void *state, const char **piece)
{
	auto *t = static_cast<Text *>(state);
	Pieces *raw = &t->raw;
	for (std::size_t wanted = 1; t->encoding == Encoding::undecided;) {
		// What came before a failure goes back, with the rest.
		gather(raw, wanted);
		if (raw->status == RawStatus::failed)
			return no_more(*raw);
		char start[longest_mark];
		const std::size_t size = copy_unused(*raw, start, longest_mark);
		const Mark mark = decide(
			{start, size}, raw->status == RawStatus::more_may_come);
		t->encoding = mark.encoding;
		for (std::size_t k = 0; k < mark.bytes.size(); ++k)
			take_byte(raw);
		wanted = size + 1;
	}
	return t->encoding == Encoding::bytes ? read_bytes(t, piece)
	                                      : read_utf16(t, piece);
}

// How many raw bytes the last count bytes handed out stand for. The reader
// leaves a character whole, so they start with one.
int raw_size(const Text &t, int count)
{
	switch (t.handed) {
	case Handed::bytes:
		break;
	case Handed::utf16:
		return raw_size_of_utf8(t.handed_end - count, count);
	case Handed::half_a_character:
		return count > 0 ? 1 : 0;
	}
	return count;
}

// Hands take the text that the next reads would hand out, without handing
// it out, a piece at a time. In UTF-16, where the last raw piece cuts a
// character, more is read until one ends whole, or the input ends, where
// half a character shows as such: what take is handed has come whole.
void held_text(void *state,
               bool (*take)(void *taker, const char *bytes, int size),
               void *taker)
{
	auto *t = static_cast<Text *>(state);
	if (t->encoding != Encoding::bytes) {
		const ByteOrder order = order_of(t->encoding);
		std::size_t end = 0;
		while ((end = cut_character_end(t->raw, order,
		                                sizeof t->raw.kept)) != 0 &&
		       gather(&t->raw, end))
			;
	}
	// A copy that reads nothing more: one that has failed, where the
	// input has not ended.
	Text copy = *t;
	if (copy.raw.status == RawStatus::more_may_come)
		copy.raw.status = RawStatus::failed;
	const char *piece = nullptr;
	int n = 0;
	while ((n = read_text(&copy, &piece)) > 0 && take(taker, piece, n))
		;
}

// Only where a Ctrl-Z ends one-byte text.
bool text_ends_at(void *state, char byte)
{
	return static_cast<const Text *>(state)->handed == Handed::bytes &&
	       byte == '\x1A';
}

int finish_text(void *state, int unused, bool mistaken)
{
	auto *t = static_cast<Text *>(state);
	return t->raw.raw.finish(t->raw.raw.state,
	                         raw_size(*t, unused) +
	                                 static_cast<int>(available(t->raw)),
	                         mistaken);
}

} // namespace

Source text_source(Text *text, const Source &raw, bool ends_at_ctrl_z)
{
	// decoded is written before it is read.
	start_pieces(&text->raw, raw);
	text->encoding = Encoding::undecided;
	text->handed = Handed::bytes;
	text->handed_end = nullptr;
	// No call at every value where no byte can end the text.
	return {read_text, finish_text, held_text,
	        ends_at_ctrl_z ? text_ends_at : nullptr, text};
}
