// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "scan_ways.h"

namespace {

using namespace std::string_view_literals;

// The members of each class, the bytes just outside it, and some far from
// it.
constexpr std::string_view blanks = " \t\n\v\f\r"sv;
constexpr std::string_view not_blanks = "\x08\x0e\x1f!\0\x89\xa0\xff"
					"0"sv;
constexpr std::string_view zeros = "0"sv;
constexpr std::string_view not_zeros = "/1\xb0\0\xff "sv;
constexpr std::string_view digits = "0123456789"sv;
constexpr std::string_view not_digits = "/:\xb0\xb9\0\xff "sv;

// A run of the class's members, length long and offset bytes past where
// malloc aligns, with each outsider at each position: the run ends there.
// Nothing past the run is looked at, for the run ends where its heap block
// does.
template <class Pass>
void check_run(std::string_view members, std::string_view outsiders, int length,
               int offset, Pass pass_run)
{
	const auto size = static_cast<std::size_t>(offset) +
	                  static_cast<std::size_t>(length);
	const auto block = std::make_unique<char[]>(size);
	char *run = block.get() + offset;
	for (int k = 0; k < length; ++k)
		run[k] = members[static_cast<std::size_t>(k) % members.size()];
	const char *begin = run;
	ASSERT_EQ(pass_run(begin, begin + length), begin + length)
		<< "all " << length << " members, " << offset << " on";
	for (const char outsider : outsiders) {
		for (int at = 0; at < length; ++at) {
			const char member = run[at];
			run[at] = outsider;
			ASSERT_EQ(pass_run(begin, begin + length), begin + at)
				<< "byte "
				<< int{static_cast<unsigned char>(outsider)}
				<< " at " << at << " of " << length << ", "
				<< offset << " on";
			run[at] = member;
		}
	}
}

// Runs of every length up to a few blocks past a step of four, starting at
// every offset from a block's alignment.
template <const ByteClass &c, class Blocks>
void check_every_run(std::string_view members, std::string_view outsiders)
{
	for (int length = 1; length <= 6 * Blocks::size + 2; ++length)
		for (int offset = 0; offset < Blocks::size; ++offset)
			check_run(members, outsiders, length, offset,
			          pass_with<c, Blocks>);
}

template <class Blocks> void check_every_class()
{
	{
		SCOPED_TRACE("blank");
		check_every_run<blank, Blocks>(blanks, not_blanks);
	}
	{
		SCOPED_TRACE("zero");
		check_every_run<zero, Blocks>(zeros, not_zeros);
	}
	{
		SCOPED_TRACE("digit");
		check_every_run<digit, Blocks>(digits, not_digits);
	}
}

TEST(Scan, FourByteWordsEndEveryRunAtItsFirstOutsider)
{
	check_every_class<WordBlocks<std::uint32_t>>();
}

TEST(Scan, EightByteWordsEndEveryRunAtItsFirstOutsider)
{
	check_every_class<WordBlocks<std::uint64_t>>();
}

#ifdef __SSE2__
TEST(Scan, Sse2EndsEveryRunAtItsFirstOutsider)
{
	check_every_class<Sse2Blocks>();
}

// SSE2's blocks with one form of test for every class, whichever each class
// takes now, so that either can be taken by any class: checked on every byte
// value below, which is cheap where a run of every length is not, under
// valgrind.
template <template <const ByteClass &, class> class Form>
struct Sse2With : Sse2Blocks {
	template <const ByteClass &c> using Test = Form<c, Sse2Blocks>;
};

#endif

// Every byte value at each position of a block in a long run of members:
// the run ends there exactly when the byte is no member. A scanner built on
// a table of the bytes, or on a test of their bits, fails here where the
// bytes just outside a class would not show it. pass_run is the way under
// test, block the size of its blocks.
template <const ByteClass &c, class Pass>
void check_every_byte(const char *what, int block, Pass pass_run)
{
	SCOPED_TRACE(what);
	const char member = static_cast<char>(c.ranges[0].first);
	// The byte stands at each position of a block after the first few,
	// in a run long enough for AVX2.
	const int first = 1 + 4 * block;
	const int length = first + block + long_run;
	const auto bytes =
		std::make_unique<char[]>(static_cast<std::size_t>(length));
	char *const run = bytes.get();
	for (int k = 0; k < length; ++k)
		run[k] = member;
	const char *begin = run;
	for (int value = 0; value < 256; ++value) {
		for (int at = first; at < first + block; ++at) {
			run[at] = static_cast<char>(value);
			const char *got = pass_run(begin, begin + length);
			// Read through begin in the next round.
			// cppcheck-suppress unreadVariable
			run[at] = member;
			ASSERT_EQ(got, belongs<c>(static_cast<char>(value))
			                       ? begin + length
			                       : begin + at)
				<< "byte " << value << " at " << at;
		}
	}
}

// One scanner of the build, on each class.
template <class Blocks> void check_every_byte_with()
{
	constexpr int block = Blocks::size;
	check_every_byte<blank>("blank", block, pass_with<blank, Blocks>);
	check_every_byte<zero>("zero", block, pass_with<zero, Blocks>);
	check_every_byte<digit>("digit", block, pass_with<digit, Blocks>);
}

// Runs long enough for AVX2's steps of four blocks and the blocks after
// them, starting at every offset from the alignment of a block of 32, with
// each outsider at each position, the reader's way.
template <const ByteClass &c, Way way>
void check_long_runs(std::string_view members, std::string_view outsiders)
{
	constexpr int length = long_run + 2 * 4 * 32 + 1;
	for (int offset = 0; offset < 32; ++offset)
		check_run(members, outsiders, length, offset,
		          pass_the_way<c, way>);
}

// Runs of members of every length past AVX2's four-block steps, then a
// block and more of nothing but outsiders: the run ends at the first.
template <const ByteClass &c, Way way>
void check_runs_before_outsiders(std::string_view members,
                                 std::string_view outsiders)
{
	constexpr int after = 2 * 32 + 1;
	for (int length = long_run + 1; length <= long_run + 2 * 4 * 32 + 1;
	     ++length) {
		std::string run(static_cast<std::size_t>(length + after), ' ');
		for (std::size_t k = 0; k < run.size(); ++k)
			run[k] = static_cast<std::size_t>(length) > k
			                 ? members[k % members.size()]
			                 : outsiders[k % outsiders.size()];
		const char *begin = run.data();
		const char *end = begin + run.size();
		ASSERT_EQ((pass_the_way<c, way>(begin, end)), begin + length)
			<< length << " members";
	}
}

// Runs of every length from the shortest that the wide way takes to a few
// steps past it, passed whole, each in a heap block of its own size, so
// that a look past its end stops the sanitized build.
template <const ByteClass &c, Way way>
void check_runs_of_every_long_length(std::string_view members)
{
	for (int length = long_run; length <= 300; ++length)
		check_run(members, {}, length, 0, pass_the_way<c, way>);
}

template <Way way> void check_long_runs_the_reader_s_way()
{
	check_runs_of_every_long_length<blank, way>(blanks);
	check_runs_of_every_long_length<zero, way>(zeros);
	check_runs_of_every_long_length<digit, way>(digits);
	check_long_runs<blank, way>(blanks, not_blanks);
	check_long_runs<zero, way>(zeros, not_zeros);
	check_long_runs<digit, way>(digits, not_digits);
	check_runs_before_outsiders<blank, way>(blanks, not_blanks);
	check_runs_before_outsiders<zero, way>(zeros, not_zeros);
	check_runs_before_outsiders<digit, way>(digits, not_digits);
}

template <Way way> void check_every_byte_the_reader_s_way(int block)
{
	check_every_byte<blank>("blank", block, pass_the_way<blank, way>);
	check_every_byte<zero>("zero", block, pass_the_way<zero, way>);
	check_every_byte<digit>("digit", block, pass_the_way<digit, way>);
}

TEST(Scan, EveryWayTellsEveryByteValueAtEachPosition)
{
	check_every_byte_with<WordBlocks<std::uint32_t>>();
	check_every_byte_with<WordBlocks<std::uint64_t>>();
#ifdef __SSE2__
	check_every_byte_with<Sse2Blocks>();
	check_every_byte_with<Sse2With<MemberTest>>();
	check_every_byte_with<Sse2With<DistanceTest>>();
#endif
	check_every_byte_the_reader_s_way<Way::narrow>(NarrowBlocks::size);
	check_long_runs_the_reader_s_way<Way::narrow>();
}

// The wide way's blocks are 32 bytes.
TEST(Scan, TheWideWayTellsEveryByteValueAtEachPosition)
{
	if (!avx2_usable())
		GTEST_SKIP() << "this processor or system has no AVX2";
	check_every_byte_the_reader_s_way<Way::wide>(32);
}

TEST(Scan, TheWideWayEndsEveryLongRunAtItsFirstOutsider)
{
	if (!avx2_usable())
		GTEST_SKIP() << "this processor or system has no AVX2";
	check_long_runs_the_reader_s_way<Way::wide>();
}

// The way is asked of the processor at the first long run only.
TEST(Scan, DecidesOnAvx2AtTheFirstLongRunOnly)
{
	const std::string shorter(long_run, ' ');
	choose_way(Way::undecided);
	pass<blank>(shorter.data(), shorter.data() + shorter.size());
	EXPECT_EQ(chosen_way, Way::undecided);
	const std::string longer(long_run + 2, ' ');
	pass<blank>(longer.data(), longer.data() + longer.size());
	EXPECT_EQ(chosen_way, avx2_usable() ? Way::wide : Way::narrow);
}

} // namespace
