// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "scan.h"

namespace {

// A run of the class's members, of every length up to a few blocks, with
// each outsider at each offset: the run ends there. Nothing past the run is
// looked at, for the run is a heap block of its own size.
template <const ByteClass &c, class Blocks>
void check_every_run(std::string_view members, std::string_view outsiders)
{
	for (int length = 1; length <= 3 * Blocks::size + 2; ++length) {
		auto run = std::make_unique<char[]>(length);
		for (int k = 0; k < length; ++k)
			run[k] = members[static_cast<std::size_t>(k) %
			                 members.size()];
		const char *begin = run.get();
		ASSERT_EQ((pass<c, Blocks>(begin, begin + length)),
		          begin + length)
			<< "all " << length << " members";
		for (const char outsider : outsiders) {
			for (int at = 0; at < length; ++at) {
				const char member = run[at];
				run[at] = outsider;
				ASSERT_EQ((pass<c, Blocks>(begin,
				                           begin + length)),
				          begin + at)
					<< "byte "
					<< int{static_cast<unsigned char>(
						   outsider)}
					<< " at " << at << " of " << length;
				run[at] = member;
			}
		}
	}
}

// The bytes just outside each class, and some far from it.
template <class Blocks> void check_every_class()
{
	using namespace std::string_view_literals;
	{
		SCOPED_TRACE("blank");
		check_every_run<blank, Blocks>(" \t\n\v\f\r"sv,
		                               "\x08\x0e\x1f!\0\x89\xa0\xff"
		                               "0"sv);
	}
	{
		SCOPED_TRACE("zero");
		check_every_run<zero, Blocks>("0"sv, "/1\xb0\0\xff "sv);
	}
	{
		SCOPED_TRACE("digit");
		check_every_run<digit, Blocks>("0123456789"sv,
		                               "/:\xb0\xb9\0\xff "sv);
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
#endif

#ifdef SUBSET_AVX2_BLOCKS
TEST(Scan, Avx2EndsEveryRunAtItsFirstOutsider)
{
	if (!avx2_usable())
		GTEST_SKIP() << "this processor or system has no AVX2";
	check_every_class<Avx2Blocks>();
}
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
	// Past the first byte, blocks start at 1; the byte stands in a block
	// after the first few, in a run long enough for AVX2.
	const int first = 1 + 4 * block;
	const int length = first + block + long_run;
	const auto run = std::make_unique<char[]>(length);
	for (int k = 0; k < length; ++k)
		run[k] = member;
	const char *begin = run.get();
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
	check_every_byte<blank>("blank", block, pass<blank, Blocks>);
	check_every_byte<zero>("zero", block, pass<zero, Blocks>);
	check_every_byte<digit>("digit", block, pass<digit, Blocks>);
}

// The reader's way, with AVX2 or without it, on each class.
template <const ByteClass &c> auto reader_pass(Wide wide)
{
	return [wide](const char *p, const char *end) {
		Wide choice = wide;
		return pass<c>(p, end, &choice);
	};
}

void check_every_byte_the_reader_s_way(int block, Wide wide)
{
	check_every_byte<blank>("blank", block, reader_pass<blank>(wide));
	check_every_byte<zero>("zero", block, reader_pass<zero>(wide));
	check_every_byte<digit>("digit", block, reader_pass<digit>(wide));
}

TEST(Scan, EveryWayTellsEveryByteValueAtEachPosition)
{
	check_every_byte_with<WordBlocks<std::uint32_t>>();
	check_every_byte_with<WordBlocks<std::uint64_t>>();
#ifdef __SSE2__
	check_every_byte_with<Sse2Blocks>();
#endif
	check_every_byte_the_reader_s_way(NativeBlocks::size, Wide::none);
}

#ifdef SUBSET_AVX2_BLOCKS
TEST(Scan, Avx2TellsEveryByteValueAtEachPosition)
{
	if (!avx2_usable())
		GTEST_SKIP() << "this processor or system has no AVX2";
	check_every_byte_with<Avx2Blocks>();
	check_every_byte_the_reader_s_way(Avx2Blocks::size, Wide::avx2);
}
#endif

void check_finding_ctrl_z(Wide wide)
{
	char bytes[long_run + 3 * 32 + 5];
	for (int value = 0; value < 256; ++value) {
		const int filler = value == 0x1A ? ' ' : value;
		for (std::size_t at = 0; at < sizeof bytes; ++at) {
			std::memset(bytes, filler, sizeof bytes);
			bytes[at] = '\x1A';
			// A second one right after: the first is the one found.
			if (at + 1 < sizeof bytes)
				bytes[at + 1] = '\x1A';
			Wide choice = wide;
			ASSERT_EQ(find_ctrl_z(bytes, bytes + sizeof bytes,
			                      &choice),
			          bytes + at)
				<< "among bytes " << value << ", at " << at;
		}
		std::memset(bytes, filler, sizeof bytes);
		Wide choice = wide;
		ASSERT_EQ(find_ctrl_z(bytes, bytes + sizeof bytes, &choice),
		          bytes + sizeof bytes);
	}
}

TEST(Scan, FindsTheFirstCtrlZAtEachPositionAmongEveryByteValue)
{
	check_finding_ctrl_z(Wide::none);
}

#ifdef SUBSET_AVX2_BLOCKS
TEST(Scan, FindsTheFirstCtrlZWithAvx2)
{
	if (!avx2_usable())
		GTEST_SKIP() << "this processor or system has no AVX2";
	check_finding_ctrl_z(Wide::avx2);
}
#endif

// The way is asked of the processor at the first long run only.
TEST(Scan, DecidesOnAvx2AtTheFirstLongRunOnly)
{
	const std::string shorter(long_run, ' ');
	Wide wide = Wide::undecided;
	pass<blank>(shorter.data(), shorter.data() + shorter.size(), &wide);
	EXPECT_EQ(wide, Wide::undecided);
	const std::string longer(long_run + 2, ' ');
	pass<blank>(longer.data(), longer.data() + longer.size(), &wide);
#ifdef SUBSET_AVX2_BLOCKS
	EXPECT_EQ(wide, avx2_usable() ? Wide::avx2 : Wide::none);
#endif
}

} // namespace
