// SPDX-License-Identifier: MIT
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "memory_streams.h"
#include "reader.h"
#include "wide.h"

namespace {

struct Read {
	std::vector<int> values;
	ReadStatus status;
	int error;
	std::string last_value;
	bool more;
	std::string rest;
};

// Reads up to count values of input, as it comes in pieces, then finishes.
Read read(MemoryInput input, int count)
{
	Reader reader = make_reader(memory_source(&input));
	std::vector<int> values(static_cast<std::size_t>(count));
	Read r;
	const bool all = read_ints(&reader, values.data(), count);
	EXPECT_EQ(all, reader.status == ReadStatus::ok);
	values.resize(static_cast<std::size_t>(reader.count));
	r.values = values;
	r.status = reader.status;
	r.error = reader.error;
	const ValueText text = last_value(reader);
	r.last_value.assign(text.bytes, static_cast<std::size_t>(text.size));
	r.more = text.more;
	EXPECT_EQ(finish_reading(&reader, false), 0);
	r.rest = input.rest();
	return r;
}

struct Case {
	const char *what;
	std::string input;
	std::vector<int> values;
	std::string last_value;
	std::string rest;
	ReadStatus status;
	bool fail_at_end;
};

void check(const Case &c, const std::vector<std::uint8_t> &pieces)
{
	SCOPED_TRACE(testing::Message()
	             << c.what << ", in pieces of "
	             << (pieces.empty() ? 0 : int{pieces[0]}));
	const Read r = read({c.input, pieces, c.fail_at_end}, 4);
	EXPECT_EQ(r.values, c.values);
	EXPECT_EQ(r.status, c.status);
	EXPECT_EQ(r.error,
	          c.status == ReadStatus::read_error ? memory_failure : 0);
	EXPECT_EQ(r.last_value, c.last_value);
	EXPECT_EQ(r.rest, c.rest);
}

// Each status, with the values before it, the value it shows, what is left,
// whole and with the values split over pieces.
TEST(Reader, SaysWhyItStoppedAndWhatTheValueWas)
{
	const std::string long_digits(40, '9');
	// clang-format off
	const Case cases[] = {
		{"all of them", " -12\t+0\n2147483647 -2147483648 x", {-12, 0, 2147483647, -2147483648}, "-2147483648", " x", ReadStatus::ok, false},
		{"the input ends", "1 2 ", {1, 2}, "2", "", ReadStatus::input_ended, false},
		{"the input fails", "1 2 ", {1, 2}, "2", "", ReadStatus::read_error, true},
		{"the input fails after the digits", "1 23", {1}, "23", "", ReadStatus::read_error, true},
		{"not an integer", "1 2,5 3", {1}, "2,5", ",5 3", ReadStatus::not_integer, false},
		{"a sign alone", "1 - 3", {1}, "-", " 3", ReadStatus::not_integer, false},
		{"out of range", "1 2147483648 3", {1}, "2147483648", " 3", ReadStatus::out_of_range, false},
		{"below the range", "1 -2147483649 3", {1}, "-2147483649", " 3", ReadStatus::out_of_range, false},
		{"out of range, then the input fails", "1 " + long_digits, {1}, std::string(32, '9'), "", ReadStatus::out_of_range, true},
	};
	// clang-format on
	const std::vector<std::uint8_t> ways[] = {{}, {2, 3}, {3}};
	for (const Case &c : cases)
		for (const auto &pieces : ways)
			check(c, pieces);
}

// A value is shown as far as it has come: the rest is not waited for.
TEST(Reader, ShowsAsMuchOfAValueAsHasCome)
{
	const std::uint8_t a_byte_at_a_time[] = {1};
	const Read r = read({"1 2,5 3", a_byte_at_a_time}, 4);
	EXPECT_EQ(r.status, ReadStatus::not_integer);
	EXPECT_EQ(r.last_value, "2,");
	EXPECT_EQ(r.rest, ",5 3");
}

// Only the first bytes of a value are kept, however it comes.
TEST(Reader, KeepsTheFirstBytesOfALongValueAndSaysMoreFollow)
{
	const std::string value = "-" + std::string(40, '7');
	for (const int piece : {0, 1, 5, 31, 32, 33}) {
		SCOPED_TRACE(piece);
		const std::vector<std::uint8_t> pieces{
			static_cast<std::uint8_t>(piece)};
		const Read r = read({value + " 1", pieces}, 1);
		EXPECT_EQ(r.status, ReadStatus::out_of_range);
		EXPECT_EQ(r.last_value, value.substr(0, 32));
		EXPECT_TRUE(r.more);
	}
}

// Reads given as far as it can, then again: nothing more is read.
void check_stops_for_good(const MemoryInput &given)
{
	SCOPED_TRACE(given.bytes);
	MemoryInput input{.bytes = given.bytes,
	                  .fail_at_end = given.fail_at_end};
	Reader reader = make_reader(memory_source(&input));
	int values[3] = {};
	EXPECT_FALSE(read_ints(&reader, values, 3));
	const Reader stopped = reader;
	const int reads = input.reads + input.reads_at_end;
	EXPECT_FALSE(read_ints(&reader, values, 2));
	EXPECT_EQ(reader.status, stopped.status);
	EXPECT_EQ(reader.count, stopped.count);
	EXPECT_EQ(reader.next, stopped.next);
	// Counted through the reader's source, which cppcheck does not
	// follow.
	// cppcheck-suppress knownConditionTrueFalse
	EXPECT_EQ(input.reads + input.reads_at_end, reads);
}

// Once reading has stopped, for whatever reason, nothing more is read: not
// the input again, nor the values after a mistake.
TEST(Reader, ReadsNothingOnceItHasStopped)
{
	const MemoryInput inputs[] = {
		{.bytes = "1 x 2 3"},
		{.bytes = "1 2"},
		{.bytes = "1 2", .fail_at_end = true},
	};
	for (const MemoryInput &given : inputs)
		check_stops_for_good(given);
}

struct PiecesCase {
	const char *what;
	std::string input;
	std::vector<std::uint8_t> pieces;
	int count; // of the values read
	ReadStatus status;
	std::string last_value;
};

void check_in_one_buffer(const PiecesCase &c, Way way)
{
	SCOPED_TRACE(testing::Message()
	             << c.what << (way == Way::wide ? ", wide" : ""));
	choose_way(way);
	MemoryInput input{c.input, c.pieces};
	input.one_buffer = true;
	const Read r = read(std::move(input), 19);
	EXPECT_EQ(r.values.size(), static_cast<std::size_t>(c.count));
	EXPECT_EQ(r.status, c.status);
	EXPECT_EQ(r.last_value, c.last_value);
	if (c.count == 18) {
		EXPECT_EQ(r.values.back(), 6);
	}
	choose_way(Way::undecided);
}

// Pieces laid at the start of one buffer, each shorter than the last, as
// the program reads: past a piece lie the bytes of an earlier one, which no
// look, nor any way of passing a run, may take for more of the input.
TEST(Reader, TakesNothingPastAPieceForMoreOfTheInput)
{
	const std::string seventeen = "11 2 3 3 2 1 4 5 6 1 2 3 6 1 2 3 5 ";
	const std::string eighteen = seventeen + "6";
	const std::vector<std::uint8_t> then_a_byte{
		static_cast<std::uint8_t>(seventeen.size()), 1};
	// clang-format off
	const PiecesCase cases[] = {
		{"a last value of one digit", eighteen, then_a_byte, 18, ReadStatus::input_ended, "6"},
		{"a sign at the end", seventeen + "-", then_a_byte, 17, ReadStatus::not_integer, "-"},
		{"a run of blanks, then a shorter one", std::string(250 + 140, ' ') + eighteen, {250, 140, 0}, 18, ReadStatus::input_ended, "6"},
	};
	// clang-format on
	for (const PiecesCase &c : cases) {
		check_in_one_buffer(c, Way::narrow);
		if (avx2_usable())
			check_in_one_buffer(c, Way::wide);
	}
}

} // namespace
