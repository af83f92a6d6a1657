#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "memory_streams.h"
#include "text.h"

namespace {

struct Decoded {
	std::string text;
	int end; // what the last read returned: 0, or -1 for a failure
};

Decoded decode(MemoryInput *raw)
{
	Text text;
	const Source source = text_source(&text, memory_source(raw));
	Decoded d{"", 0};
	const char *piece = nullptr;
	while ((d.end = source.read(source.state, &piece)) > 0)
		d.text.append(piece, static_cast<std::size_t>(d.end));
	return d;
}

struct TextCase {
	const char *what;
	std::string raw;
	std::vector<std::uint8_t> piece_sizes;
	bool fail_at_end;
	bool ends_at_ctrl_z;
	std::string text;
	int end;
};

TEST(Text, DecodesWhatEditorsSave)
{
	using namespace std::string_literals;
	// clang-format off
	const TextCase cases[] = {
		{"no mark", "1 2\r\n", {}, false, false, "1 2\r\n", 0},
		{"a UTF-8 mark", "\xEF\xBB\xBF" "1 2\n", {}, false, false, "1 2\n", 0},
		{"a UTF-8 mark a byte at a time", "\xEF\xBB\xBF" "1 2\n", {1}, false, false, "1 2\n", 0},
		{"UTF-16, little-endian", "\xFF\xFE" "1\0 \0" "2\0\r\0\n\0"s, {}, false, false, "1 2\r\n", 0},
		{"UTF-16, big-endian", "\xFE\xFF" "\0" "1\0 \0" "2\0\n"s, {}, false, false, "1 2\n", 0},
		{"UTF-16 in pieces of odd sizes", "\xFF\xFE" "1\0 \0" "2\0\n\0"s, {1, 3}, false, false, "1 2\n", 0},
		{"outside ASCII, a character and a pair", "\xFF\xFE" "1\0\xE9\0" "2\0\x3D\xD8\x00\xDE" "3\0"s, {}, false, false, "1\x80" "2\x80\x80" "3", 0},
		{"a 0x1A byte in a character does not end UTF-16", "\xFF\xFE" "1\0\x1A\x04" "2\0"s, {}, false, true, "1\x80" "2", 0},
		{"half a character where the input ends", "\xFF\xFE" "1\0 \0" "2"s, {}, false, false, "1 \x80", 0},
		{"half a character where the input fails", "\xFF\xFE" "1\0 \0" "2"s, {}, true, false, "1 ", -1},
		{"a mark later is no mark", "1\xEF\xBB\xBF", {}, false, false, "1\xEF\xBB\xBF", 0},
		{"the start of a mark, then the input ends", "\xEF\xBB", {}, false, false, "\xEF\xBB", 0},
		{"the start of a mark, then it fails", "\xFF", {}, true, false, "", -1},
		{"the start of a mark, then something else", "\xFE" "1 2", {1}, false, false, "\xFE" "1 2", 0},
		{"a Ctrl-Z ends one-byte text where it does", "1 2\x1A 3", {}, false, true, "1 2", 0},
		{"a Ctrl-Z at the start", "\x1A" "1", {}, false, true, "", 0},
		{"a Ctrl-Z in the bytes gathered for a mark", "\xEF\x1A" "1", {1}, false, true, "\xEF", 0},
		{"a Ctrl-Z is a byte elsewhere", "1\x1A", {}, false, false, "1\x1A", 0},
		{"a failure after the text", "1 2", {}, true, false, "1 2", -1},
	};
	// clang-format on

	for (const TextCase &c : cases) {
		SCOPED_TRACE(c.what);
		MemoryInput raw{c.raw, c.piece_sizes, c.fail_at_end,
		                c.ends_at_ctrl_z};
		const Decoded d = decode(&raw);
		EXPECT_EQ(d.text, c.text);
		EXPECT_EQ(d.end, c.end);
	}
}

TEST(Text, HandsOutWhatHasComeWithoutWaitingForAMark)
{
	// A terminal that has sent "1" and nothing more.
	const std::uint8_t pieces[] = {1, fails_here};
	for (const char *raw : {"1 2", "\n1"}) {
		MemoryInput input{raw, pieces};
		Text text;
		const Source source = text_source(&text, memory_source(&input));
		const char *piece = nullptr;
		ASSERT_EQ(source.read(source.state, &piece), 1);
		EXPECT_EQ(*piece, *raw);
		EXPECT_EQ(input.reads, 1);
	}
}

} // namespace
