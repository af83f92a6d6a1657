// SPDX-License-Identifier: MIT
#include "text.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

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

// What a character outside ASCII reads as: a byte of no value.
constexpr char outside_ascii = '\x80';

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

int take_byte(Text *t)
{
	std::string_view &raw = next_raw(t);
	const auto byte = static_cast<unsigned char>(raw.front());
	raw.remove_prefix(1);
	return byte;
}

// Copies the raw bytes not used yet into bytes, as many as fit in size.
std::size_t copy_unused(const Text &t, char *bytes, std::size_t size)
{
	std::size_t n = 0;
	for (const std::string_view raw : {t.unused_kept, t.rest_of_piece})
		for (std::size_t k = 0; k < raw.size() && n < size; ++k)
			bytes[n++] = raw[k];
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
		t->error = size < 0 ? -size : 0;
	}
	return true;
}

int hand_out(Text *t, const char **piece, const char *bytes, int size,
             int raw_per_byte)
{
	*piece = bytes;
	t->raw_per_byte = raw_per_byte;
	return size;
}

// What a read returns where the text has no more bytes to hand out.
int no_more(const Text &t)
{
	return t.status == RawStatus::failed ? -t.error : 0;
}

// One-byte text is handed out as it came, up to a Ctrl-Z where that ends
// it: the Ctrl-Z and what follows are not handed out, and go back with the
// rest.
int read_bytes(Text *t, const char **piece)
{
	if (!gather(t, 1))
		return no_more(*t);
	std::string_view &raw = next_raw(t);
	const std::size_t ctrl_z = t->raw.ends_at_ctrl_z
	                                   ? raw.find('\x1A')
	                                   : std::string_view::npos;
	if (ctrl_z != std::string_view::npos)
		t->status = RawStatus::ended;
	const std::size_t size = std::min(ctrl_z, raw.size());
	const char *bytes = raw.data();
	raw.remove_prefix(size);
	return hand_out(t, piece, bytes, static_cast<int>(size), 1);
}

int read_utf16(Text *t, const char **piece)
{
	int size = 0;
	// Both bytes of the first character of a call are waited for; after
	// it, only what has come is decoded, so that it is handed out at once.
	while (size < static_cast<int>(sizeof t->decoded) &&
	       (available(*t) >= 2 || (size == 0 && gather(t, 2)))) {
		const int first = take_byte(t);
		const int second = take_byte(t);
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
	if (available(*t) == 1 && t->status == RawStatus::ended) {
		take_byte(t);
		t->decoded[0] = outside_ascii;
		return hand_out(t, piece, t->decoded, 1, 1);
	}
	return no_more(*t);
}

int read_text(void *state, const char **piece)
{
	auto *t = static_cast<Text *>(state);
	for (std::size_t wanted = 1; t->encoding == Encoding::undecided;) {
		if (!gather(t, wanted) && t->status == RawStatus::failed)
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

int give_back_text(void *state, int count)
{
	auto *t = static_cast<Text *>(state);
	return t->raw.give_back(t->raw.state,
	                        count * t->raw_per_byte +
	                                static_cast<int>(available(*t)));
}

} // namespace

Source text_source(Text *text, const Source &raw)
{
	// kept and decoded are written before they are read.
	text->raw = raw;
	text->encoding = Encoding::undecided;
	text->status = RawStatus::more_may_come;
	text->error = 0;
	text->unused_kept = {};
	text->rest_of_piece = {};
	text->raw_per_byte = 1;
	return {read_text, give_back_text, text, false};
}
