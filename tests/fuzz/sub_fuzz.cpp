// SPDX-License-Identifier: MIT
// sub against an oracle, on sequences and counts decoded from the input:
//   byte 0, byte 1   nA and nB, as signed bytes divided by 8 (-16 to 15)
//   then             one byte a value of A, then of B: a signed byte, but
//                    -128 and 127 stand for INT_MIN and INT_MAX; values
//                    past the end of the input are 0
// A sequence whose count is below 1 is passed as a null pointer.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "oracle.h"
#include "sub.h"

namespace {

struct Bytes {
	const std::uint8_t *data;
	std::size_t size;
	std::size_t next;
};

int next_byte(Bytes *bytes)
{
	if (bytes->next == bytes->size)
		return 0;
	return static_cast<std::int8_t>(bytes->data[bytes->next++]);
}

int next_value(Bytes *bytes)
{
	const int b = next_byte(bytes);
	if (b == INT8_MIN)
		return INT_MIN;
	if (b == INT8_MAX)
		return INT_MAX;
	return b;
}

std::vector<int> next_values(Bytes *bytes, int count)
{
	std::vector<int> values(
		static_cast<std::size_t>(count > 0 ? count : 0));
	std::generate(values.begin(), values.end(),
	              [bytes] { return next_value(bytes); });
	return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
	Bytes bytes = {data, size, 0};
	const int nA = next_byte(&bytes) / 8;
	const int nB = next_byte(&bytes) / 8;
	const std::vector<int> A = next_values(&bytes, nA);
	const std::vector<int> B = next_values(&bytes, nB);
	const int *a = nA > 0 ? A.data() : nullptr;
	const int *b = nB > 0 ? B.data() : nullptr;

	const int got = sub(a, nA, b, nB);
	const int expected = every_value_occurs(a, nA, b, nB) ? 1 : 0;
	if (got != expected) {
		std::fprintf(stderr,
		             "sub gave %d, expected %d (nA %d, nB %d)\n", got,
		             expected, nA, nB);
		std::abort();
	}
	return 0;
}
