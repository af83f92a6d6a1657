#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "driver.h"
#include "memory_input.h"

// The test links with --wrap=calloc, so the driver's calls come here.
namespace {
unsigned failing_callocs = 0; // bit k set: call k fails
int callocs = 0;
} // namespace

// The names are the linker's.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void *__real_calloc(std::size_t count, std::size_t size);

extern "C" void *__wrap_calloc(std::size_t count, std::size_t size)
{
	const int call = callocs++;
	if (call < 32 && (failing_callocs >> call & 1U) != 0)
		return nullptr;
	return __real_calloc(count, size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

struct Result {
	int status;
	int reads;
	std::string out;
	std::string err;
	std::string rest;
};

Result run_on(MemoryInput input, unsigned failing = 0)
{
	const Capture out = open_capture();
	const Capture err = open_capture();
	failing_callocs = failing;
	callocs = 0;
	const int status =
		run(memory_source(&input), out.write_end, err.write_end);
	failing_callocs = 0;
	return {status, input.reads, close_capture(out), close_capture(err),
	        std::string(input.rest())};
}

const char worked_example[] = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n";
const char yes_no[] = "\nA eh subconjunto de B\n\nA nao eh subconjunto de B\n";
const char yes_yes[] = "\nA eh subconjunto de B\n\nA eh subconjunto de B\n";
const char no_no[] =
	"\nA nao eh subconjunto de B\n\nA nao eh subconjunto de B\n";
const char read_error[] = "subset: erro ao ler a entrada padrao\n";

TEST(Driver, RunsWhenMemoryIsThere)
{
	const Result r = run_on({worked_example});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, yes_no);
	EXPECT_EQ(r.err, "");
}

TEST(Driver, StopsBeforeReadingWhenABufferCannotBeHad)
{
	// A is asked for first, then B.
	for (unsigned failing : {0b01U, 0b10U, 0b11U}) {
		SCOPED_TRACE(failing);
		const Result r = run_on({worked_example}, failing);
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.reads, 0);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "subset: memoria insuficiente\n");
	}
}

struct PiecesCase {
	const char *what;
	const char *input;
	std::vector<std::uint8_t> piece_sizes;
	bool fail_at_end;
	const char *out;
	const char *err;
	const char *rest;
};

// Values never read stay 0, so the verdicts show which values were read.
TEST(Driver, ReadsInputThatComesInPieces)
{
	// clang-format off
	const PiecesCase cases[] = {
		{"a byte at a time", "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\nrest", {1}, false,
		 yes_no, "", "\nrest"},
		{"pieces that split signs, zeros and digits", "-0012 2 3 3 2 1 4 5 -12 1 2 3 4 1 2 3 5 6 rest", {2, 3}, false,
		 yes_no, "", " rest"},
		{"a read error after a sign", "1 2 -", {}, true,
		 no_no, read_error, ""},
		{"a read error right after a value's last digit", "0 0 5", {}, true,
		 yes_yes, read_error, ""},
		{"the same value when the input ends there", "0 0 5", {}, false,
		 no_no, "subset: entrada terminou antes do valor 4 de 18\n", ""},
		{"a read error between values", "1 2 3 ", {1}, true,
		 no_no, read_error, ""},
		{"what shows a value is not an integer is left", "1 2 x rest", {}, false,
		 no_no, "subset: valor 3 de 18 nao eh um inteiro\n", "x rest"},
		{"a sign before it is not", "1 2 -x rest", {1}, false,
		 no_no, "subset: valor 3 de 18 nao eh um inteiro\n", "x rest"},
		{"a value out of range is taken to its end", "1 2 99999999999 rest", {4}, false,
		 no_no, "subset: valor 3 de 18 fora do intervalo de 32 bits\n", " rest"},
	};
	// clang-format on

	for (const PiecesCase &c : cases) {
		SCOPED_TRACE(c.what);
		const Result r =
			run_on({c.input, c.piece_sizes, c.fail_at_end});
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.status, *c.err == '\0' ? 0 : 1);
		EXPECT_EQ(r.rest, c.rest);
	}
}

} // namespace
