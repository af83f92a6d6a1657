// SPDX-License-Identifier: MIT
#include <cstdint>
#include <memory>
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

} // namespace
