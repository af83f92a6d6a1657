// SPDX-License-Identifier: MIT
#ifndef SUBSET_TESTS_DRIVER_CASES_H
#define SUBSET_TESTS_DRIVER_CASES_H

// The driver run in memory, on tables of cases, once for each way of
// passing long runs: for the tests of the driver and of its diagnostics.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "memory_streams.h"
#include "wide.h"

// Each test runs once for each way of passing long runs that the machine
// has, chosen for every search.
class EachWay : public testing::TestWithParam<Way> {
      protected:
	void SetUp() override
	{
		if (GetParam() == Way::wide && !avx2_usable())
			GTEST_SKIP() << "this processor or system has no AVX2";
		choose_way(GetParam());
	}
};

// The names of the ways, for the parameters of the suites.
inline std::string way_name(const testing::TestParamInfo<Way> &info)
{
	return info.param == Way::wide ? "avx2" : "native";
}

struct Result {
	int status;
	int reads;
	std::string out;
	std::string err;
	std::string rest;
	bool typed_discarded;
};

// Where standard output and standard error go: apart, or both to one pipe,
// as 2>&1 sends them, or to one terminal, which a person reads.
enum class Streams {
	apart,
	one_pipe,
	one_terminal
};

inline Result run_on(MemoryInput input, std::span<const int> write_limits = {},
                     Streams streams = Streams::apart, bool no_memory = false)
{
	MemoryOutput out{write_limits};
	out.terminal = streams == Streams::one_terminal;
	MemoryOutput err;
	const Sequences sequences(no_memory ? nullptr : allocate_sequences());
	const int status = run(
		memory_source(&input), input.ends_at_ctrl_z, memory_sink(&out),
		memory_sink(streams == Streams::apart ? &err : &out),
		sequences.get());
	return {status,
	        input.reads,
	        out.written,
	        err.written,
	        std::string(input.rest()),
	        input.typed_discarded};
}

inline constexpr char worked_example[] =
	"1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n";
inline constexpr char yes[] = "\nA eh subconjunto de B\n";
inline constexpr char yes_no[] =
	"\nA eh subconjunto de B\n\nA nao eh subconjunto de B\n";
inline constexpr char yes_yes[] =
	"\nA eh subconjunto de B\n\nA eh subconjunto de B\n";
inline constexpr char no_no[] =
	"\nA nao eh subconjunto de B\n\nA nao eh subconjunto de B\n";
inline constexpr char read_error[] =
	"subset: erro ao ler a entrada padrao: erro de "
	"entrada e saida\n"
	"subset: as respostas a seguir nao valem\n";

// ASCII text as UTF-16, little-endian, with no mark.
inline std::string utf16(std::string_view ascii)
{
	std::string s;
	for (const char c : ascii) {
		s += c;
		s += '\0';
	}
	return s;
}

inline constexpr char utf16_mark[] = "\xFF\xFE";
inline constexpr char write_error[] =
	"subset: erro ao escrever na saida padrao: erro de entrada e saida\n";

// One run of the driver on an input as it comes, and what it must do. What
// is left out is not checked, but the status, which is 1 where a diagnostic
// is expected and 0 where none is, unless it is given.
struct Case {
	std::string what = {};
	std::string input = {};
	std::vector<std::uint8_t> pieces = {};
	std::vector<int> write_limits = {};
	std::optional<std::string> out = {};
	std::optional<std::string> err = {};
	std::optional<std::string> rest = {};
	std::optional<int> status = {};
	std::optional<int> reads = {};
	std::optional<bool> typed_discarded = {};
	int finish_failure = 0;
	bool fail_at_end = false;
	bool ends_at_ctrl_z = false;
	Streams streams = Streams::apart; // out is then all that one shows
};

template <class T>
void expect(const char *what, const T &got, const std::optional<T> &expected)
{
	if (expected) {
		EXPECT_EQ(got, *expected) << what;
	}
}

inline void check(const Case &c)
{
	SCOPED_TRACE(c.what.empty() ? c.input : c.what);
	MemoryInput input{c.input, c.pieces, c.fail_at_end, c.ends_at_ctrl_z};
	input.finish_failure = c.finish_failure;
	const Result r = run_on(std::move(input), c.write_limits, c.streams);
	expect("standard output", r.out, c.out);
	expect("standard error", r.err, c.err);
	expect("what is left", r.rest, c.rest);
	const bool complains = c.err.has_value() && !c.err->empty();
	expect("the status", r.status,
	       c.status ? c.status : std::optional<int>(complains ? 1 : 0));
	expect("the reads", r.reads, c.reads);
	expect("what a terminal discards", r.typed_discarded,
	       c.typed_discarded);
}

inline void check_all(std::span<const Case> cases)
{
	for (const Case &c : cases)
		check(c);
}

#endif
