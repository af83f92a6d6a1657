// SPDX-License-Identifier: MIT
#include "text.h"

#include <algorithm>
#include <cstddef>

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

// What half a UTF-16 character, or a surrogate with no partner, reads as.
constexpr unsigned replacement_character = 0xFFFD;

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

std::size_t available(const Text &t)
{
	return t.unused_kept.size() + t.rest_of_piece.size();
}

// The raw bytes to use next: the kept ones first.
std::string_view &next_raw(Text *t)
{
	return t->unused_kept.empty() ? t->rest_of_piece : t->unused_kept;
}

unsigned take_byte(Text *t)
{
	std::string_view &raw = next_raw(t);
	const auto byte = static_cast<unsigned char>(raw.front());
	raw.remove_prefix(1);
	return byte;
}

// The raw byte k places after the next one to use, which is there.
unsigned unused_byte(const Text &t, std::size_t k)
{
	const std::size_t kept = t.unused_kept.size();
	return static_cast<unsigned char>(k < kept ? t.unused_kept[k]
	                                           : t.rest_of_piece[k - kept]);
}

// Copies the raw bytes not used yet into bytes, as many as fit in size.
std::size_t copy_unused(const Text &t, char *bytes, std::size_t size)
{
	const std::size_t n = std::min(size, available(t));
	for (std::size_t k = 0; k < n; ++k)
		bytes[k] = static_cast<char>(unused_byte(t, k));
	return n;
}

// Whether n raw bytes, at most one more than kept holds, are there to use,
// reading pieces while fewer are and more may come. The bytes left of a
// piece are kept first, for the next read takes the piece away.
bool gather(Text *t, std::size_t n)
{
	while (available(*t) < n) {
		if (t->status != RawStatus::more_may_come)
			return false;
		t->unused_kept = {t->kept, copy_unused(*t, t->kept, n - 1)};
		const char *piece = nullptr;
		const int size = t->raw.read(t->raw.state, &piece);
		t->rest_of_piece = {piece, size > 0 ? std::size_t(size) : 0};
		if (size <= 0)
			t->status =
				size < 0 ? RawStatus::failed : RawStatus::ended;
		t->error = size < 0 ? size : 0;
	}
	return true;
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
int no_more(const Text &t)
{
	return t.status == RawStatus::failed ? t.error : 0;
}

// One-byte text is handed out as it came, a Ctrl-Z too: the reader's own
// scans stop at it, and ask whether it ends the text.
int read_bytes(Text *t, const char **piece)
{
	if (!gather(t, 1))
		return no_more(*t);
	std::string_view &raw = next_raw(t);
	const std::string_view bytes = raw;
	raw = {};
	return hand_out(t, piece, bytes.data(), static_cast<int>(bytes.size()),
	                Handed::bytes);
}

// A character as UTF-8, whose bytes outside ASCII are part of no value and
// show what the character was.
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

// The unit of two bytes in the order of the text, whatever the host's: the
// bytes are never read as a unit of the host's.
unsigned unit_of(const Text &t, unsigned first, unsigned second)
{
	return t.encoding == Encoding::utf16_little_endian
	               ? first | second << 8
	               : first << 8 | second;
}

unsigned take_unit(Text *t)
{
	const unsigned first = take_byte(t);
	return unit_of(*t, first, take_byte(t));
}

// The unit k raw bytes after the next one to use, which are there.
unsigned unused_unit(const Text &t, std::size_t k)
{
	return unit_of(t, unused_byte(t, k), unused_byte(t, k + 1));
}

bool is_high_surrogate(unsigned unit)
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(unsigned unit)
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

// How many raw bytes the character k bytes on takes, as far as that is
// known: a high surrogate takes four, with the low one after it, until
// the input has ended.
std::size_t character_size(const Text &t, std::size_t k)
{
	const std::size_t there = available(t) - k;
	if (there < 2 || !is_high_surrogate(unused_unit(t, k)))
		return 2;
	if (there < 4)
		return t.status == RawStatus::ended ? 2 : 4;
	return is_low_surrogate(unused_unit(t, k + 2)) ? 4 : 2;
}

// The next character: a surrogate pair whole, a surrogate with no partner
// as the replacement character, so that the text is UTF-8.
unsigned take_character(Text *t)
{
	const unsigned unit = take_unit(t);
	if (is_high_surrogate(unit) && available(*t) >= 2 &&
	    is_low_surrogate(unused_unit(*t, 0))) {
		const unsigned low = take_unit(t);
		return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
	}
	return is_high_surrogate(unit) || is_low_surrogate(unit)
	               ? replacement_character
	               : unit;
}

// Whether the next character has come whole, reading pieces for it where
// wait says so and more may come.
bool character_there(Text *t, bool wait)
{
	// Once the input has ended, a high half alone is a character.
	while (available(*t) < character_size(*t, 0))
		if (!wait || !gather(t, character_size(*t, 0)))
			return available(*t) >= character_size(*t, 0);
	return true;
}

int read_utf16(Text *t, const char **piece)
{
	constexpr int longest_character = 4;
	int size = 0;
	// The first character of a call is waited for; after it, only what
	// has come is decoded, so that it is handed out at once.
	while (size <= static_cast<int>(sizeof t->decoded) -
	                       longest_character &&
	       character_there(t, size == 0))
		size += encode(take_character(t), t->decoded + size);
	if (size > 0)
		return hand_out(t, piece, t->decoded, size, Handed::utf16);
	// Half a character where the input ends is no character; where it
	// fails, the other half might have come.
	if (available(*t) == 1 && t->status == RawStatus::ended) {
		take_byte(t);
		return hand_out(t, piece, t->decoded,
		                encode(replacement_character, t->decoded),
		                Handed::half_a_character);
	}
	return no_more(*t);
}

int read_text(void *state, const char **piece)
{
	auto *t = static_cast<Text *>(state);
	for (std::size_t wanted = 1; t->encoding == Encoding::undecided;) {
		// What came before a failure goes back, with the rest.
		gather(t, wanted);
		if (t->status == RawStatus::failed)
			return no_more(*t);
		char start[longest_mark];
		const std::size_t size = copy_unused(*t, start, longest_mark);
		const Mark mark = decide({start, size},
		                         t->status == RawStatus::more_may_come);
		t->encoding = mark.encoding;
		for (std::size_t k = 0; k < mark.bytes.size(); ++k)
			take_byte(t);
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
	case Handed::utf16: {
		// Two bytes a character, four a pair, whose UTF-8 leads with
		// 0xF0 or more.
		int size = 0;
		for (const char *p = t.handed_end - count; p != t.handed_end;
		     ++p) {
			const auto byte = static_cast<unsigned char>(*p);
			size += byte >= 0xF0            ? 4
			        : (byte & 0xC0) != 0x80 ? 2
			                                : 0;
		}
		return size;
	}
	case Handed::half_a_character:
		return count > 0 ? 1 : 0;
	}
	return count;
}

// How many raw bytes not used yet would make the last UTF-16 character of
// them whole, where the input cut it and they fit in kept; else 0.
std::size_t cut_character_end(const Text &t)
{
	// The end is past what is there: where that does not fit, there is
	// nothing to walk.
	if (t.encoding == Encoding::bytes || available(t) > sizeof t.kept)
		return 0;
	std::size_t k = 0;
	while (k < available(t))
		k += character_size(t, k);
	return k != available(t) && k <= sizeof t.kept + 1 ? k : 0;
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
	std::size_t end = 0;
	while ((end = cut_character_end(*t)) != 0 && gather(t, end))
		;
	// A copy that reads nothing more: one that has failed, where the
	// input has not ended.
	Text copy = *t;
	if (copy.status == RawStatus::more_may_come)
		copy.status = RawStatus::failed;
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
	return t->raw.finish(t->raw.state,
	                     raw_size(*t, unused) +
	                             static_cast<int>(available(*t)),
	                     mistaken);
}

} // namespace

Source text_source(Text *text, const Source &raw, bool ends_at_ctrl_z)
{
	// kept and decoded are written before they are read.
	text->raw = raw;
	text->encoding = Encoding::undecided;
	text->status = RawStatus::more_may_come;
	text->error = 0;
	text->unused_kept = {};
	text->rest_of_piece = {};
	text->handed = Handed::bytes;
	text->handed_end = nullptr;
	// No call at every value where no byte can end the text.
	return {read_text, finish_text, held_text,
	        ends_at_ctrl_z ? text_ends_at : nullptr, text};
}
