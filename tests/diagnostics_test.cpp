// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver_cases.h"

namespace {

class Diagnostics : public EachWay {};

INSTANTIATE_TEST_SUITE_P(EachWayOfPassingLongRuns, Diagnostics,
                         testing::Values(Way::narrow, Way::wide), way_name);

struct HalfCase {
	std::string raw;
	std::string err;
};

// Half a character where UTF-16 ends, after "1 2 " and some characters of
// the third value, in either byte order.
std::vector<HalfCase> utf16_ending_in_half()
{
	const std::string half = R"(\xef\xbf\xbd)";
	const std::string x31(31, 'x');
	const std::pair<std::string, std::string> values[] = {
		{"", '"' + half + '"'},
		{"ab", "\"ab" + half + '"'},
		{x31, '"' + x31 + "\\xef\"..."},
	};
	std::vector<HalfCase> cases;
	for (const auto &[before, shown] : values) {
		for (const bool big_endian : {false, true}) {
			std::string raw = big_endian ? "\xFE\xFF" : utf16_mark;
			std::string text = utf16("1 2 " + before);
			for (std::size_t k = 0; big_endian && k < text.size();
			     k += 2)
				std::swap(text[k], text[k + 1]);
			raw += text;
			raw += 'c';
			const std::string err =
				"subset: o 3o valor nao eh um "
				"inteiro: " +
				shown +
				"\nsubset: as respostas a seguir nao valem\n";
			cases.push_back({raw, err});
		}
	}
	return cases;
}

// It shows as U+FFFD wherever it falls in the value, whether the input
// comes in one piece, or in two cut at the value's first byte or in its
// second character.
TEST_P(Diagnostics, ShowsHalfACharacterWhereUtf16Ends)
{
	constexpr int value = 2 + 8; // the mark and "1 2 "
	for (const HalfCase &c : utf16_ending_in_half())
		for (const int cut : {0, value + 1, value + 3})
			check({.what = c.err + " cut at " + std::to_string(cut),
			       .input = c.raw,
			       .pieces = {static_cast<std::uint8_t>(cut), 0},
			       .out = no_no,
			       .err = c.err,
			       .rest = c.raw.substr(value)});
}

// The value as far as it has been read: bytes kept from earlier pieces,
// then the current piece up to a blank, at most 32 bytes of it.
TEST_P(Diagnostics, ShowsTheValueThatCouldNotBeRead)
{
	// clang-format off
	const Case cases[] = {
		{.what = "a value of digits kept a byte at a time", .input = "1 2 99999999999 3", .pieces = {1}, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"99999999999\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "only the first 32 bytes", .input = "1 2 " + std::string(40, '7') + " 3", .pieces = {7}, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"77777777777777777777777777777777\"...\nsubset: as respostas a seguir nao valem\n"},
		{.what = "and a byte at a time", .input = "1 2 " + std::string(40, '7') + " 3", .pieces = {1}, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"77777777777777777777777777777777\"...\nsubset: as respostas a seguir nao valem\n"},
		{.what = "32 bytes outside printable ASCII, each as four", .input = "1 2 " + std::string(40, '\x01') + " 3", .err = "subset: o 3o valor nao eh um inteiro: \"\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\"...\nsubset: as respostas a seguir nao valem\n"},
		{.what = "32 bytes are shown whole", .input = "1 2 -" + std::string(31, 'z') + " 3", .err = "subset: o 3o valor nao eh um inteiro: \"-zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "what has not come is not waited for", .input = "1 2 abc", .pieces = {5}, .err = "subset: o 3o valor nao eh um inteiro: \"a\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "a sign, then the end of the input", .input = "1 2 3 3 2 1 4 5 6 -", .err = "subset: o 10o valor nao eh um inteiro: \"-\"\nsubset: a resposta a seguir nao vale\n"},
		{.what = "a blank, a tab or a line end ends it", .input = "1 2 3 3 2 1 4 5 6 a\tb", .err = "subset: o 10o valor nao eh um inteiro: \"a\"\nsubset: a resposta a seguir nao vale\n"},
		{.what = "bytes outside printable ASCII", .input = "1 2 \x7F\x01~\xFF", .err = "subset: o 3o valor nao eh um inteiro: \"\\x7f\\x01~\\xff\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "in UTF-16, a value that a read cuts ends at its blank", .input = utf16_mark + utf16("1 2 " + std::string(497, ' ') + "x yyy 4 5 6"), .err = "subset: o 3o valor nao eh um inteiro: \"x\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "in UTF-16, nothing after the blank that ends a value that a read cuts", .input = utf16_mark + utf16("1 2 " + std::string(504, ' ') + "xx " + std::string(510, 'y') + " 4 5 6"), .err = "subset: o 3o valor nao eh um inteiro: \"xx\"\nsubset: as respostas a seguir nao valem\n"},
		{.what = "in UTF-16, a long value that a read cuts", .input = utf16_mark + utf16("1 2 " + std::string(490, ' ') + std::string(40, 'x') + " 4 5 6"), .err = "subset: o 3o valor nao eh um inteiro: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"...\nsubset: as respostas a seguir nao valem\n"},
	};
	// clang-format on
	check_all(cases);
}

// The advice is judged on all of the value that has been read, not on the
// 32 bytes shown: values of 31 to 40 bytes, each decided at its last byte,
// whole, with its first byte in a piece of its own, and in UTF-16 where the
// value goes on past what one read decodes.
TEST_P(Diagnostics, JudgesTheAdviceOnAllOfTheValue)
{
	const char *const point = "subset: use so numeros inteiros\n";
	const char *const comma =
		"subset: use so inteiros, separados por espacos\n";
	const char *const apart = "subset: separe os valores com espacos\n";
	for (std::size_t length = 31; length <= 40; ++length) {
		const std::string fives(length - 3, '5');
		const std::pair<std::string, const char *> values[] = {
			{"1.5" + fives, point},
			{fives + "5.5", point},
			{fives + "55.", ""},
			{"1.5" + fives.substr(1) + "x", ""},
			{"-1," + fives, comma},
			{"-1," + fives.substr(1) + "x", apart},
			{"7x" + fives + ";", apart},
			{"7x" + fives + "x", ""},
		};
		for (const auto &[value, advice] : values) {
			const std::string err =
				"subset: o 1o valor nao eh um inteiro: \"" +
				value.substr(0, 32) + "\"" +
				(length > 32 ? "..." : "") + "\n" + advice +
				"subset: as respostas a seguir nao valem\n";
			const std::string straddling =
				std::string(495, ' ') + value + " 2";
			check({.what = value,
			       .input = value + " 2",
			       .err = err});
			check({.what = value,
			       .input = value + " 2",
			       .pieces = {1, 0},
			       .err = err});
			check({.what = value + " in UTF-16",
			       .input = utf16_mark + utf16(straddling),
			       .err = err});
		}
	}
}

void expect_lines_that_fit(const Result &r)
{
	ASSERT_FALSE(r.err.empty());
	std::size_t start = 0;
	for (std::size_t end = 0;
	     (end = r.err.find('\n', start)) != std::string::npos;
	     start = end + 1)
		EXPECT_LE(end - start, 80U) << r.err.substr(start);
}

// At 80 columns, every line of a diagnostic fits for a value of up to 12
// bytes, at the widest positions, with its advice, bounds and note, and so
// does every failure that is said with its cause.
TEST_P(Diagnostics, FitsEveryLineInEightyColumns)
{
	const char *const values[] = {"-12345678901", "123456789,12",
	                              "123456789.12", "12,34,56,789",
	                              "abcdefghijkl", ""};
	const char *const before[] = {"", "1 2 3 3 2 1 4 5 6 ",
	                              "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 "};
	for (const char *start : before) {
		for (const char *value : values)
			expect_lines_that_fit(
				run_on({std::string(start) + value}));
		expect_lines_that_fit(run_on({start, {}, true}));
	}
	MemoryInput seek_fails{worked_example};
	seek_fails.finish_failure = -EIO;
	const int write_fails[] = {memory_failure};
	expect_lines_that_fit(run_on(std::move(seek_fails), write_fails));
}

// Once no verdict can be written, none is said not to count.
TEST_P(Diagnostics, SaysTheAnswersDoNotCountOnlyWhereOneFollows)
{
	check({.input = "1 2 3 3 2 1 4 5 6 x",
	       .write_limits = {memory_failure},
	       .out = "",
	       .err = "subset: o 10o valor nao eh um inteiro: \"x\"\n" +
	              std::string(write_error)});
}

TEST_P(Diagnostics, SaysWhyAWriteFailed)
{
	const std::pair<int, std::string> causes[] = {
		{EISDIR, "eh um diretorio"},
		{ENOSPC, "nao ha espaco no disco"},
		{EBADF, "nao esta aberta"},
		{EPIPE, "o leitor fechou o pipe"},
		{EIO, "erro de entrada e saida"},
		{EFBIG, "arquivo grande demais"},
		{EACCES, "sem permissao"},
		{EPERM, "sem permissao"},
		{ENOTCONN, "erro " + std::to_string(ENOTCONN)},
	};
	for (const auto &[error, cause] : causes)
		check({.what = cause,
		       .input = worked_example,
		       .write_limits = {-error},
		       .err = "subset: erro ao escrever na saida padrao: " +
		              cause + "\n"});
}

} // namespace
