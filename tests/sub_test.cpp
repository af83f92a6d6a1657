// SPDX-License-Identifier: MIT
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "sub.h"

namespace {

struct Case {
	const char *what;
	std::vector<int> A;
	int nA;
	std::vector<int> B;
	int nB;
	int expected;
};

TEST(Sub, Cases)
{
	// nA and nB stand apart from the vectors so that the counts can lie
	// about them: below zero, or shorter than what is stored.
	// clang-format off
	const Case cases[] = {
		{"order does not matter", {1, 2, 3}, 3, {3, 2, 1, 4, 5, 6}, 6, 1},
		{"last value of A missing", {1, 2, 7}, 3, {1, 2, 3, 4, 5, 6}, 6, 0},
		{"only the last of four missing", {4, 3, 2, 9}, 4, {1, 2, 3, 4, 5}, 5, 0},
		{"first value of A missing", {9, 1, 2}, 3, {1, 2, 3}, 3, 0},
		{"value beyond nB is not looked at", {6}, 1, {1, 2, 3, 4, 5, 6}, 5, 0},
		{"value beyond nA is not looked at", {1, 9}, 1, {1}, 1, 1},
		{"duplicates in A count once each", {1, 1}, 2, {1}, 1, 1},
		{"duplicates in B", {2}, 1, {2, 2, 2}, 3, 1},
		{"negative value", {-5}, 1, {5, -5}, 2, 1},
		{"zero is an ordinary value", {0}, 1, {1, 2}, 2, 0},
		{"zero found", {0}, 1, {1, 0}, 2, 1},
		{"int bounds", {INT_MIN, INT_MAX}, 2, {INT_MAX, 0, INT_MIN}, 3, 1},
		{"INT_MIN is not INT_MAX", {INT_MIN}, 1, {INT_MAX, -INT_MAX}, 2, 0},
		{"empty A", {}, 0, {1, 2}, 2, 1},
		{"empty A and empty B", {}, 0, {}, 0, 1},
		{"A against empty B", {1}, 1, {}, 0, 0},
		{"negative nA is empty", {1}, -1, {2}, 1, 1},
		{"negative nB is empty", {1}, 1, {1}, -1, 0},
		{"both counts negative", {1}, INT_MIN, {1}, INT_MIN, 1},
	};
	// clang-format on

	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(sub(c.A.data(), c.nA, c.B.data(), c.nB), c.expected);
	}
}

// A sequence that is empty is never read, so it may be a null pointer.
TEST(Sub, NullPointersForEmptySequences)
{
	const int one[] = {1};
	EXPECT_EQ(sub(nullptr, 0, nullptr, 0), 1);
	EXPECT_EQ(sub(nullptr, 0, one, 1), 1);
	EXPECT_EQ(sub(one, 1, nullptr, 0), 0);
	EXPECT_EQ(sub(nullptr, -1, one, 1), 1);
	EXPECT_EQ(sub(one, 1, nullptr, -1), 0);
}

} // namespace
