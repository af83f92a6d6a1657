// SPDX-License-Identifier: MIT
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "memory_streams.h"
#include "text.h"

namespace {

using namespace std::string_literals;

// The whole outcome of draining one source: its pieces joined in order, so a test can compare text
// without caring where the reads split it.
struct Decoded {
	std::string text;
	int end; // what the last read returned: 0, or memory_failure
};

Decoded decode(MemoryInput *raw)
{
	Text text;
	const Source source =
		text_source(&text, memory_source(raw), raw->ends_at_ctrl_z);
	Decoded d{"", 0};
	const char *piece = nullptr;
	while ((d.end = source.read(source.state, &piece)) > 0) {
		const char *end = piece + d.end;
		const char *p = piece;
		while (p != end && (source.ends_at == nullptr ||
		                    !source.ends_at(source.state, *p)))
			++p;
		d.text.append(piece, p);
		// No read follows a byte that ends the input.
		if (p != end)
			return {d.text, 0};
	}
	// It ends once, as the reader relies on.
	const int reads = raw->reads;
	EXPECT_EQ(source.read(source.state, &piece), d.end);
	EXPECT_EQ(raw->reads, reads);
	return d;
}

struct TextCase {
	const char *what;
	// Rows holding zero bytes need the s suffix, since a string built from a plain literal would
	// stop at the first one. Literals are split after a hex escape so that a following digit is
	// not taken into it.
	std::string raw;
	std::vector<std::uint8_t> piece_sizes;
	std::string text;
	int end;
	bool fail_at_end;
	bool ends_at_ctrl_z;
};

TEST(Text, DecodesWhatEditorsSave)
{
	using namespace std::string_literals;
	// clang-format off
	const TextCase cases[] = {
		{"no mark", "1 2\r\n", {}, "1 2\r\n", 0, false, false},
		{"a UTF-8 mark", "\xEF\xBB\xBF" "1 2\n", {}, "1 2\n", 0, false, false},
		{"a UTF-8 mark a byte at a time", "\xEF\xBB\xBF" "1 2\n", {1}, "1 2\n", 0, false, false},
		{"UTF-16, little-endian", "\xFF\xFE" "1\0 \0" "2\0\r\0\n\0"s, {}, "1 2\r\n", 0, false, false},
		{"UTF-16, big-endian", "\xFE\xFF" "\0" "1\0 \0" "2\0\n"s, {}, "1 2\n", 0, false, false},
		{"UTF-16 in pieces of odd sizes", "\xFF\xFE" "1\0 \0" "2\0\n\0"s, {1, 3}, "1 2\n", 0, false, false},
		{"outside ASCII as UTF-8, a character and a pair", "\xFF\xFE" "1\0\xE9\0" "2\0\x3D\xD8\x00\xDE" "3\0"s, {}, "1\xC3\xA9" "2\xF0\x9F\x98\x80" "3", 0, false, false},
		{"a pair whose halves come in two pieces", "\xFF\xFE" "\x3D\xD8\x00\xDE"s, {4}, "\xF0\x9F\x98\x80", 0, false, false},
		{"a pair cut after its first byte, then a byte at a time", "\xFF\xFE" "\x3D\xD8\x00\xDE"s, {3, 1}, "\xF0\x9F\x98\x80", 0, false, false},
		{"a big-endian pair cut in its second half", "\xFE\xFF" "\xD8\x3D\xDE\x00"s, {5}, "\xF0\x9F\x98\x80", 0, false, false},
		{"a low half alone", "\xFF\xFE" "\x00\xDE" "1\0"s, {}, "\xEF\xBF\xBD" "1", 0, false, false},
		{"a high half before no low one", "\xFF\xFE" "\x3D\xD8" "1\0"s, {}, "\xEF\xBF\xBD" "1", 0, false, false},
		{"a high half where the input ends", "\xFF\xFE" "1\0\x3D\xD8"s, {}, "1\xEF\xBF\xBD", 0, false, false},
		{"a high half, then half a character where the input ends", "\xFE\xFF" "\xD8\x3D\xDE"s, {}, "\xEF\xBF\xBD\xEF\xBF\xBD", 0, false, false},
		{"two high halves, then a low one", "\xFF\xFE" "\x3D\xD8\x3D\xD8\x00\xDE"s, {3}, "\xEF\xBF\xBD\xF0\x9F\x98\x80", 0, false, false},
		{"a high half where the input fails", "\xFF\xFE" "1\0\x3D\xD8"s, {}, "1", memory_failure, true, false},
		{"a 0x1A byte in a character does not end UTF-16", "\xFF\xFE" "1\0\x1A\x04" "2\0"s, {}, "1\xD0\x9A" "2", 0, false, true},
		{"half a character where the input ends", "\xFF\xFE" "1\0 \0" "2"s, {}, "1 \xEF\xBF\xBD", 0, false, false},
		{"half a character where the input fails", "\xFF\xFE" "1\0 \0" "2"s, {}, "1 ", memory_failure, true, false},
		{"a mark later is no mark", "1\xEF\xBB\xBF", {}, "1\xEF\xBB\xBF", 0, false, false},
		{"the start of a mark, then the input ends", "\xEF\xBB", {}, "\xEF\xBB", 0, false, false},
		{"the start of a mark, then it fails", "\xFF", {}, "", memory_failure, true, false},
		{"the start of a mark, then something else", "\xFE" "1 2", {1}, "\xFE" "1 2", 0, false, false},
		{"a Ctrl-Z ends one-byte text where it does", "1 2\x1A 3", {}, "1 2", 0, false, true},
		{"a Ctrl-Z at the start", "\x1A" "1", {}, "", 0, false, true},
		{"a Ctrl-Z at the start of a later piece", "1 2\x1A" "3", {3}, "1 2", 0, false, true},
		{"U+001A in UTF-16 is no Ctrl-Z", "\xFF\xFE" "1\0\x1A\0"s, {}, "1\x1A", 0, false, true},
		{"a Ctrl-Z in the bytes gathered for a mark", "\xEF\x1A" "1", {1}, "\xEF", 0, false, true},
		{"a Ctrl-Z is a byte elsewhere", "1\x1A", {}, "1\x1A", 0, false, false},
		{"a failure after the text", "1 2", {}, "1 2", memory_failure, true, false},
		{"a mark a byte at a time, then the rest in one piece", "\xEF\xBB\xBF" "1 2\n", {1, 1, 1, 0}, "1 2\n", 0, false, false},
		{"a UTF-16 mark a byte at a time, then the rest in one piece", "\xFF\xFE" "1\0 \0" "2\0"s, {1, 1, 0}, "1 2", 0, false, false},
		{"big-endian characters outside ASCII whose low byte is ASCII", "\xFE\xFF" "\x31\x20" "\0" "1" "\x01\x31"s, {}, "\xE3\x84\xA0" "1\xC4\xB1", 0, false, false},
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

// UTF-16 units, little-endian, after the mark.
std::string utf16_units(std::initializer_list<unsigned> units)
{
	std::string raw = "\xFF\xFE";
	for (const unsigned unit : units) {
		raw += static_cast<char>(unit & 0xFF);
		raw += static_cast<char>(unit >> 8);
	}
	return raw;
}

// Each edge of UTF-8's lengths, and every case of a surrogate, whole and
// a byte at a time.
TEST(Text, DecodesEveryEdgeOfUtf8AndEverySurrogate)
{
	struct Case {
		std::initializer_list<unsigned> units;
		const char *text;
	};
	// clang-format off
	const Case cases[] = {
		{{0x7F}, "\x7F"},
		{{0x80}, "\xC2\x80"},
		{{0x7FF}, "\xDF\xBF"},
		{{0x800}, "\xE0\xA0\x80"},
		{{0xD7FF}, "\xED\x9F\xBF"},
		{{0xE000}, "\xEE\x80\x80"},
		{{0xFFFF}, "\xEF\xBF\xBF"},
		{{0xD800, 0xDC00}, "\xF0\x90\x80\x80"},        // U+10000
		{{0xD83D, 0xDC00}, "\xF0\x9F\x90\x80"},        // U+1F400
		{{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},        // U+10FFFF
		{{0xD800, 0x41}, "\xEF\xBF\xBD" "A"},          // a high half alone
		{{0xDBFF, 0xD800, 0xDFFF}, "\xEF\xBF\xBD\xF0\x90\x8F\xBF"}, // U+103FF
		{{0xDC00, 0x41}, "\xEF\xBF\xBD" "A"},          // a low half alone
		{{0xDFFF, 0xDC00}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
		{{0x41, 0xDBFF}, "A\xEF\xBF\xBD"},             // a high half at the end
	};
	// clang-format on
	const std::vector<std::uint8_t> ways[] = {{}, {1}, {3}};
	for (const Case &c : cases) {
		const std::string units = utf16_units(c.units);
		for (const auto &pieces : ways) {
			SCOPED_TRACE(testing::Message()
			             << c.text << " in pieces of "
			             << (pieces.empty() ? 0 : int{pieces[0]}));
			MemoryInput raw{units, pieces};
			EXPECT_EQ(decode(&raw).text, c.text);
		}
	}
}

// A character of four bytes about the end of a read's decoded text.
TEST(Text, DecodesAPairAtEachPlaceAboutTheEndOfARead)
{
	for (int blanks = 500; blanks < 516; ++blanks) {
		SCOPED_TRACE(blanks);
		std::string raw = "\xFF\xFE";
		for (int k = 0; k < blanks; ++k)
			raw += std::string(" \0", 2);
		raw += "\x3D\xD8\x00\xDE"s + "1\0"s;
		MemoryInput input{raw};
		EXPECT_EQ(decode(&input).text,
		          std::string(static_cast<std::size_t>(blanks), ' ') +
		                  "\xF0\x9F\x98\x80" + "1");
	}
}

TEST(Text, DecodesMoreUtf16ThanOneReadHandsOut)
{
	// More characters than a read decodes at once, in one raw piece.
	const std::string blanks(600, ' ');
	std::string raw = "\xFF\xFE";
	// Low byte first, then zero, is UTF-16 little-endian for ASCII. The 603 characters and the
	// mark make 1208 raw bytes.
	for (const char c : blanks + "1 2") {
		raw += c;
		raw += '\0';
	}
	MemoryInput input{raw};
	const Decoded d = decode(&input);
	EXPECT_EQ(d.text, blanks + "1 2");
	EXPECT_EQ(d.end, 0);
}

// What held hands after a read that did not decode a whole piece, where
// the input is held open after it, as a terminal is: the rest of the piece,
// read further, once, only for a character that the piece cuts and that
// kept has room for.
TEST(Text, HoldsTheRestReadingOnlyForACharacterThatThePieceCuts)
{
	struct Case {
		const char *what;
		std::vector<unsigned> rest;
		std::string held;
		int reads_at_end;
	};
	const auto bs = [](std::size_t n) {
		return std::vector<unsigned>(n, 'b');
	};
	const auto then_high = [](std::vector<unsigned> units) {
		units.push_back(0xD83D);
		return units;
	};
	const std::string replacement = "\xEF\xBF\xBD";
	// clang-format off
	const Case cases[] = {
		{"a pair whole", {'b', 0xD83D, 0xDE00}, "b\xF0\x9F\x98\x80", 0},
		{"a high half before a character", {'b', 0xD83D, 'c'}, "b" + replacement + "c", 0},
		{"two high halves", {'b', 0xD83D, 0xD83D}, "b" + replacement, 1},
		{"a high half, its partner cut", {'b', 0xD83D, 0xDE00, 0xD83D}, "b\xF0\x9F\x98\x80", 1},
		{"a high half after 38 units", then_high(bs(38)), std::string(38, 'b'), 1},
		{"a high half after 39 units", then_high(bs(39)), std::string(39, 'b'), 0},
		{"a high half after 40 units", then_high(bs(40)), std::string(40, 'b'), 0},
	};
	// clang-format on
	// The characters that one read decodes, then the rest.
	const std::string handed(509, 'a');
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<unsigned> units(handed.begin(), handed.end());
		units.insert(units.end(), c.rest.begin(), c.rest.end());
		std::string raw = "\xFF\xFE";
		for (const unsigned unit : units) {
			raw += static_cast<char>(unit & 0xFF);
			raw += static_cast<char>(unit >> 8);
		}
		MemoryInput input{raw};
		input.fail_at_end = true;
		Text text;
		const Source source =
			text_source(&text, memory_source(&input), false);
		const char *piece = nullptr;
		const int n = source.read(source.state, &piece);
		ASSERT_EQ(std::string(piece, static_cast<std::size_t>(n)),
		          handed);
		std::string held;
		source.held(
			source.state,
			[](void *taker, const char *bytes, int size) {
				static_cast<std::string *>(taker)->append(
					bytes, static_cast<std::size_t>(size));
				return true;
			},
			&held);
		EXPECT_EQ(held, c.held);
		EXPECT_EQ(input.reads_at_end, c.reads_at_end);
	}
}

TEST(Text, HandsOutWhatHasComeWithoutWaitingForMore)
{
	using namespace std::string_literals;
	// A terminal or a pipe that has sent the pieces before the last and
	// nothing more: what they hold is handed out, and the source is not
	// read again.
	struct Case {
		std::string raw;
		std::vector<std::uint8_t> pieces;
		char first;
	};
	// clang-format off
	const Case cases[] = {
		{"1 2 3 4"s, {5}, '1'},
		{"\n1 2 3"s, {1}, '\n'},
		{"\xFF\xFE" "1\0 \0" "2\0"s, {4}, '1'},
		{"\xFF\xFE" "1\0 \0" "2\0"s, {5}, '1'},
		// The low half that may follow a high one is waited for only
		// where the high one comes first.
		{"\xFF\xFE" "1\0\x3D\xD8"s, {6}, '1'},
		// A start that is no mark's, once its second byte has come.
		{"\xEF" "1 2"s, {1, 1}, '\xEF'},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.raw);
		std::vector<std::uint8_t> pieces = c.pieces;
		pieces.push_back(fails_here);
		MemoryInput input{c.raw, pieces};
		Text text;
		const Source source =
			text_source(&text, memory_source(&input), false);
		const char *piece = nullptr;
		ASSERT_GT(source.read(source.state, &piece), 0);
		EXPECT_EQ(*piece, c.first);
		EXPECT_EQ(input.reads, static_cast<int>(c.pieces.size()));
	}
}

} // namespace
