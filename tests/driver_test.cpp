// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "memory_streams.h"
#include "wide.h"

namespace {

// Each test runs once for each way of passing long runs that the machine
// has, chosen for every search.
class Driver : public testing::TestWithParam<Way> {
      protected:
	void SetUp() override
	{
		if (GetParam() == Way::wide && !avx2_usable())
			GTEST_SKIP() << "this processor or system has no AVX2";
		choose_way(GetParam());
	}
};

INSTANTIATE_TEST_SUITE_P(EachWayOfPassingLongRuns, Driver,
                         testing::Values(Way::narrow, Way::wide),
                         [](const testing::TestParamInfo<Way> &info) {
				 return info.param == Way::wide ? "avx2"
	                                                        : "native";
			 });

struct Result {
	int status;
	int reads;
	std::string out;
	std::string err;
	std::string rest;
	bool typed_discarded;
};

Result run_on(MemoryInput input, std::span<const int> write_limits = {},
              bool no_memory = false)
{
	MemoryOutput out{write_limits};
	MemoryOutput err;
	const Sequences sequences(no_memory ? nullptr : allocate_sequences());
	const int status =
		run(memory_source(&input), input.ends_at_ctrl_z,
	            memory_sink(&out), memory_sink(&err), sequences.get());
	return {status,
	        input.reads,
	        out.written,
	        err.written,
	        std::string(input.rest()),
	        input.typed_discarded};
}

const char worked_example[] = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n";
const char yes[] = "\nA eh subconjunto de B\n";
const char yes_no[] = "\nA eh subconjunto de B\n\nA nao eh subconjunto de B\n";
const char yes_yes[] = "\nA eh subconjunto de B\n\nA eh subconjunto de B\n";
const char no_no[] =
	"\nA nao eh subconjunto de B\n\nA nao eh subconjunto de B\n";
const char read_error[] = "subset: erro ao ler a entrada padrao: erro de "
			  "entrada e saida (as respostas a seguir nao valem)\n";

// ASCII text as UTF-16, little-endian, with no mark.
std::string utf16(std::string_view ascii)
{
	std::string s;
	for (const char c : ascii) {
		s += c;
		s += '\0';
	}
	return s;
}

const char utf16_mark[] = "\xFF\xFE";
const char write_error[] =
	"subset: erro ao escrever na saida padrao: erro de entrada e saida\n";

TEST_P(Driver, StopsBeforeReadingWhenItsMemoryCannotBeHad)
{
	const Result r = run_on({worked_example}, {}, true);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.reads, 0);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "subset: memoria insuficiente\n");
}

struct PiecesCase {
	const char *what;
	std::string input;
	std::vector<std::uint8_t> piece_sizes;
	bool fail_at_end;
	const char *out;
	const char *err;
	std::string rest;
};

// Values never read stay 0, so the verdicts show which values were read.
TEST_P(Driver, ReadsInputThatComesInPieces)
{
	using namespace std::string_literals;
	// clang-format off
	const PiecesCase cases[] = {
		{"all at once", worked_example, {}, false,
		 yes_no, "", "\n"},
		{"a byte at a time", "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\nrest", {1}, false,
		 yes_no, "", "\nrest"},
		{"pieces that split signs, zeros and digits", "-0012 2 3 3 2 1 4 5 -12 1 2 3 4 1 2 3 5 6 rest", {2, 3}, false,
		 yes_no, "", " rest"},
		{"a read error after a sign", "1 2 -", {}, true,
		 no_no, read_error, ""},
		{"a read error right after a value's last digit", "0 0 5", {}, true,
		 yes_yes, read_error, ""},
		{"the same value when the input ends there", "0 0 5", {}, false,
		 no_no, "subset: a entrada terminou antes do 4o dos 18 valores (as respostas a seguir nao valem)\n", ""},
		{"a read error between values", "1 2 3 ", {1}, true,
		 no_no, read_error, ""},
		{"what shows a value is not an integer is left", "1 2 x rest", {}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"x\" (as respostas a seguir nao valem)\n", "x rest"},
		{"a sign before it is not", "1 2 -x rest", {1}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"-x\" (as respostas a seguir nao valem)\n", "x rest"},
		{"a value out of range is taken to its end", "1 2 99999999999 rest", {4}, false,
		 no_no, "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"99999999999\" (as respostas a seguir nao valem)\n", " rest"},
		{"a value out of range, then a read error right after it", "1 2 9999999999 rest", {14, fails_here}, false,
		 no_no, "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"9999999999\" (as respostas a seguir nao valem)\n", " rest"},
		{"a value out of range, then a read error in its digits", "1 2 99999999999", {13}, true,
		 no_no, "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"99999999999\" (as respostas a seguir nao valem)\n", ""},
		{"the input that ended is not read again", "1 2 3\n3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n", {6, ends_here}, false,
		 no_no, "subset: a entrada terminou antes do 4o dos 18 valores (as respostas a seguir nao valem)\n", "3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n"},
		{"the input that failed is not read again", "1 2 3\n", {fails_here, ends_here}, false,
		 yes_yes, read_error, "1 2 3\n"},
		{"UTF-16 leaves whole characters", utf16_mark + utf16("1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\r\nrest"), {}, false,
		 yes_no, "", utf16("\r\nrest")},
		{"UTF-16 in pieces of odd sizes", utf16_mark + utf16("1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6 rest"), {3, 1, 2}, false,
		 yes_no, "", utf16(" rest")},
		{"a character outside ASCII is left whole", utf16_mark + utf16("1 2 ") + "\xE9\0"s + utf16(" 3"), {}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"\\xc3\\xa9\" (as respostas a seguir nao valem)\n", "\xE9\0"s + utf16(" 3")},
		{"and so is a surrogate pair in two pieces", utf16_mark + utf16("1 2 3 ") + "\x3D\xD8\x00\xDE"s + utf16(" 3"), {3}, false,
		 no_no, "subset: o 4o valor nao eh um inteiro: \"\\xf0\\x9f\\x98\\x80\" (as respostas a seguir nao valem)\n", "\x3D\xD8\x00\xDE"s + utf16(" 3")},
		{"a surrogate with no partner shows as U+FFFD", utf16_mark + utf16("1 2 ") + "\x3D\xD8"s + utf16("x 3"), {}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"\\xef\\xbf\\xbdx\" (as respostas a seguir nao valem)\n", "\x3D\xD8"s + utf16("x 3")},
		{"and so is a pair in one piece", utf16_mark + utf16("1 2 3 ") + "\x3D\xD8\x00\xDE"s + utf16(" 3"), {}, false,
		 no_no, "subset: o 4o valor nao eh um inteiro: \"\\xf0\\x9f\\x98\\x80\" (as respostas a seguir nao valem)\n", "\x3D\xD8\x00\xDE"s + utf16(" 3")},
		{"half a character where UTF-16 ends", utf16_mark + utf16("1 2 ") + "3", {}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"\\xef\\xbf\\xbd\" (as respostas a seguir nao valem)\n", "3"},
		{"a UTF-8 mark, then a value that is not one", "\xEF\xBB\xBF" "1 2 x", {}, false,
		 no_no, "subset: o 3o valor nao eh um inteiro: \"x\" (as respostas a seguir nao valem)\n", "x"},
		{"the start of a mark, then a read that fails: it all goes back", "\xEF\xBB" "1 2", {2, fails_here}, false,
		 yes_yes, read_error, "\xEF\xBB" "1 2"},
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
				shown + " (as respostas a seguir nao valem)\n";
			cases.push_back({raw, err});
		}
	}
	return cases;
}

// It shows as U+FFFD wherever it falls in the value, whether the input
// comes in one piece, or in two cut at the value's first byte or in its
// second character.
TEST_P(Driver, ShowsHalfACharacterWhereUtf16Ends)
{
	constexpr int value = 2 + 8; // the mark and "1 2 "
	for (const HalfCase &c : utf16_ending_in_half()) {
		for (const int cut : {0, value + 1, value + 3}) {
			SCOPED_TRACE(c.err + " cut at " + std::to_string(cut));
			const std::uint8_t pieces[] = {
				static_cast<std::uint8_t>(cut), 0};
			const Result r = run_on({c.raw, pieces});
			EXPECT_EQ(std::tie(r.out, r.err, r.rest),
			          std::make_tuple(std::string(no_no), c.err,
			                          c.raw.substr(value)));
		}
	}
}

// Runs longer than a read's piece or a block of any size, each way.
TEST_P(Driver, ReadsLongRunsOfBlanksZerosAndDigits)
{
	const std::string blanks(300, ' ');
	const std::string zeros(300, '0');
	const std::string nines(300, '9');
	const std::string values = blanks + "1 2 " + zeros + "3 3 2 1 4 5 6 " +
	                           zeros + "1 2 3 4 1 2 3 5 6\n";
	struct Case {
		std::string input;
		const char *out;
		const char *err;
	};
	const Case cases[] = {
		{values, yes_no, ""},
		{"1 2 " + nines + " x", no_no,
	         "subset: o 3o valor esta fora do intervalo de "
	         "-2147483648 a 2147483647: "
	         "\"99999999999999999999999999999999\"... (as respostas a "
	         "seguir nao valem)\n"},
	};
	const std::uint8_t piece_sizes[][1] = {{0}, {200}, {7}};
	for (const Case &c : cases) {
		for (const auto &pieces : piece_sizes) {
			SCOPED_TRACE(int{pieces[0]});
			const Result r = run_on({c.input, pieces});
			EXPECT_EQ(r.out, c.out);
			EXPECT_EQ(r.err, c.err);
		}
	}
}

TEST_P(Driver, ReadsNothingAfterTheInputHasEnded)
{
	struct Case {
		const char *what;
		std::string input;
		std::vector<std::uint8_t> piece_sizes;
		const char *err;
		std::string rest;
	};
	// clang-format off
	const Case cases[] = {
		{"the start of a mark, then the end", "\xEF" "1 2 3", {1, ends_here},
		 "subset: o 1o valor nao eh um inteiro: \"\\xef\" (as respostas a seguir nao valem)\n", "\xEF" "1 2 3"},
		{"UTF-16 that ends between characters", utf16_mark + utf16("1 2 3"), {4, ends_here},
		 "subset: a entrada terminou antes do 2o dos 18 valores (as respostas a seguir nao valem)\n", utf16(" 2 3")},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const Result r = run_on({c.input, c.piece_sizes});
		EXPECT_EQ(r.reads, 2);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.rest, c.rest);
	}
}

TEST_P(Driver, EndsOneByteTextAtACtrlZWhereThePlatformDoes)
{
	using namespace std::string_literals;
	const std::string ended_before_4 =
		"subset: a entrada terminou antes do 4o dos 18 valores (as "
		"respostas a seguir nao valem)\n";
	struct Case {
		std::string input;
		std::vector<std::uint8_t> piece_sizes;
		std::string err;
		std::string rest;
	};
	// clang-format off
	const Case cases[] = {
		{"1 2 3 \x1A 4 5 6", {}, ended_before_4, "\x1A 4 5 6"},
		// Right after a value, and after a long run of blanks, which
		// the wide way passes.
		{"1 2 3\x1A" "4", {}, ended_before_4, "\x1A" "4"},
		{"1 2 3" + std::string(300, ' ') + "\x1A" "4", {}, ended_before_4, "\x1A" "4"},
		// At the start of a later piece.
		{"1 2 3 \x1A" "4", {6}, ended_before_4, "\x1A" "4"},
		// A sign alone, and a value shown up to the Ctrl-Z.
		{"1 2 3 -\x1A" "4", {}, "subset: o 4o valor nao eh um inteiro: \"-\" (as respostas a seguir nao valem)\n", "\x1A" "4"},
		{"1 2 3 x\x1A" "4", {}, "subset: o 4o valor nao eh um inteiro: \"x\" (as respostas a seguir nao valem)\n", "x\x1A" "4"},
		// U+041A: a 0x1A byte in a UTF-16 character.
		{utf16_mark + utf16("1 2 3 ") + "\x1A\x04"s, {}, "subset: o 4o valor nao eh um inteiro: \"\\xd0\\x9a\" (as respostas a seguir nao valem)\n", "\x1A\x04"},
		// What may start a mark, the Ctrl-Z that ends the text, and a
		// value after it all go back.
		{"\xEF\x1A" "1", {1}, "subset: o 1o valor nao eh um inteiro: \"\\xef\" (as respostas a seguir nao valem)\n", "\xEF\x1A" "1"},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.input);
		MemoryInput input{c.input, c.piece_sizes};
		input.ends_at_ctrl_z = true;
		const Result r = run_on(std::move(input));
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.rest, c.rest);
	}
}

TEST_P(Driver, SaysWhyReadingStoppedBeforeTheVerdictsAfterIt)
{
	using namespace std::string_literals;
	// Standard output and standard error as one terminal shows them.
	struct Case {
		const char *input;
		std::string shown;
	};
	// clang-format off
	const Case cases[] = {
		{"", "subset: a entrada terminou antes do 1o dos 18 valores (as respostas a seguir nao valem)\n"s + yes_yes},
		{"1 2 3 3 2 1 4 5 6 x", yes + "subset: o 10o valor nao eh um inteiro: \"x\" (a resposta a seguir nao vale)\n"s +
		 "\nA nao eh subconjunto de B\n"},
		{worked_example, yes_no},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.input);
		MemoryInput input{c.input};
		MemoryOutput terminal;
		const Sequences sequences(allocate_sequences());
		run(memory_source(&input), false, memory_sink(&terminal),
		    memory_sink(&terminal), sequences.get());
		EXPECT_EQ(terminal.written, c.shown);
	}
}

// The value as far as it has been read: bytes kept from earlier pieces,
// then the current piece up to a blank, at most 32 bytes of it.
TEST_P(Driver, ShowsTheValueThatCouldNotBeRead)
{
	struct Case {
		const char *what;
		std::string input;
		std::vector<std::uint8_t> piece_sizes;
		const char *err;
	};
	// clang-format off
	const Case cases[] = {
		{"a value of digits kept a byte at a time", "1 2 99999999999 3", {1},
		 "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"99999999999\" (as respostas a seguir nao valem)\n"},
		{"only the first 32 bytes", "1 2 " + std::string(40, '7') + " 3", {7},
		 "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"77777777777777777777777777777777\"... (as respostas a seguir nao valem)\n"},
		{"and a byte at a time", "1 2 " + std::string(40, '7') + " 3", {1},
		 "subset: o 3o valor esta fora do intervalo de -2147483648 a 2147483647: \"77777777777777777777777777777777\"... (as respostas a seguir nao valem)\n"},
		{"32 bytes outside printable ASCII, each as four", "1 2 " + std::string(40, '\x01') + " 3", {},
		 "subset: o 3o valor nao eh um inteiro: \"\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\"... (as respostas a seguir nao valem)\n"},
		{"32 bytes are shown whole", "1 2 -" + std::string(31, 'z') + " 3", {},
		 "subset: o 3o valor nao eh um inteiro: \"-zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\" (as respostas a seguir nao valem)\n"},
		{"what has not come is not waited for", "1 2 abc", {5},
		 "subset: o 3o valor nao eh um inteiro: \"a\" (as respostas a seguir nao valem)\n"},
		{"a sign, then the end of the input", "1 2 3 3 2 1 4 5 6 -", {},
		 "subset: o 10o valor nao eh um inteiro: \"-\" (a resposta a seguir nao vale)\n"},
		{"a blank, a tab or a line end ends it", "1 2 3 3 2 1 4 5 6 a\tb", {},
		 "subset: o 10o valor nao eh um inteiro: \"a\" (a resposta a seguir nao vale)\n"},
		{"bytes outside printable ASCII", "1 2 \x7F\x01~\xFF", {},
		 "subset: o 3o valor nao eh um inteiro: \"\\x7f\\x01~\\xff\" (as respostas a seguir nao valem)\n"},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const Result r = run_on({c.input, c.piece_sizes});
		EXPECT_EQ(r.err, c.err);
	}
}

// A value is the whole token at its own place, and the input is left at the
// byte after its sign and digits.
TEST_P(Driver, RefusesATokenThatIsNotOneWholeInteger)
{
	const char *const rest_of_pair_1 = " 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6";
	const std::string first_18 = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 ";
	struct Case {
		std::string input;
		std::string err;
		std::string rest;
		int status;
		bool typed_discarded;
	};
	const std::string first = "subset: o 1o valor nao eh um inteiro: ";
	const std::string voids = " (as respostas a seguir nao valem)\n";
	// clang-format off
	const Case cases[] = {
		{"1,5" + std::string(rest_of_pair_1), first + "\"1,5\"; use so inteiros, separados por espacos" + voids, ",5" + std::string(rest_of_pair_1), 1, true},
		{"1.5 2", first + "\"1.5\"; use so numeros inteiros" + voids, ".5 2", 1, true},
		{"-1.25 2", first + "\"-1.25\"; use so numeros inteiros" + voids, ".25 2", 1, true},
		{"1,2,3 4", first + "\"1,2,3\"; separe os valores com espacos" + voids, ",2,3 4", 1, true},
		{"1, 2", first + "\"1,\"; separe os valores com espacos" + voids, ", 2", 1, true},
		{"1;2 3", first + "\"1;2\"; separe os valores com espacos" + voids, ";2 3", 1, true},
		{"0x10 2", first + "\"0x10\"" + voids, "x10 2", 1, true},
		{"1e3 2", first + "\"1e3\"" + voids, "e3 2", 1, true},
		{"12abc 2", first + "\"12abc\"" + voids, "abc 2", 1, true},
		{"1-2 3", first + "\"1-2\"" + voids, "-2 3", 1, true},
		{"- 2", first + "\"-\"" + voids, " 2", 1, true},
		{"2147483648x 2", first + "\"2147483648x\"" + voids, "x 2", 1, true},
		{"2147483648 2", "subset: o 1o valor esta fora do intervalo de -2147483648 a 2147483647: \"2147483648\"" + voids, " 2", 1, true},
		// The last value too, whose first answer stands.
		{first_18 + "6abc 7", "subset: o 18o valor nao eh um inteiro: \"6abc\" (a resposta a seguir nao vale)\n", "abc 7", 1, true},
		{first_18 + "6, 7", "subset: o 18o valor nao eh um inteiro: \"6,\"; separe os valores com espacos (a resposta a seguir nao vale)\n", ", 7", 1, true},
		{first_18 + "6\n7", "", "\n7", 0, false},
		{first_18 + "6", "", "", 0, false},
		{"1 2", "subset: a entrada terminou antes do 3o dos 18 valores" + voids, "", 1, false},
	};
	// clang-format on
	for (const Case &c : cases) {
		SCOPED_TRACE(c.input);
		const Result r = run_on({c.input});
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.rest, c.rest);
		EXPECT_EQ(r.status, c.status);
		EXPECT_EQ(r.typed_discarded, c.typed_discarded);
	}
}

// Once no verdict can be written, none is said not to count.
TEST_P(Driver, SaysTheAnswersDoNotCountOnlyWhereOneFollows)
{
	const int limits[] = {memory_failure};
	const Result r = run_on({"1 2 3 3 2 1 4 5 6 x"}, limits);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "subset: o 10o valor nao eh um inteiro: \"x\"\n" +
	                         std::string(write_error));
}

TEST_P(Driver, SaysWhyAWriteFailed)
{
	struct Case {
		int error;
		std::string cause;
	};
	const Case cases[] = {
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
	for (const Case &c : cases) {
		SCOPED_TRACE(c.cause);
		const int limits[] = {-c.error};
		const Result r = run_on({worked_example}, limits);
		EXPECT_EQ(r.err, "subset: erro ao escrever na saida padrao: " +
		                         c.cause + "\n");
		EXPECT_EQ(r.status, 1);
	}
}

TEST_P(Driver, SaysWhereWhatWasReadCannotBeHandedBack)
{
	const std::string seek_error =
		"subset: erro ao reposicionar a entrada padrao: erro " +
		std::to_string(EINVAL) + "\n";
	const auto input = [] {
		MemoryInput m{"1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\nrest"};
		m.finish_failure = -EINVAL;
		return m;
	};
	Result r = run_on(input());
	EXPECT_EQ(r.out, yes_no);
	EXPECT_EQ(r.err, seek_error);
	EXPECT_EQ(r.status, 1);

	// Both, in the order that the manual gives.
	const int limits[] = {memory_failure};
	r = run_on(input(), limits);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, seek_error + write_error);
	EXPECT_EQ(r.status, 1);
}

TEST_P(Driver, HintsAtTheValuesInTheOrderOfThePairs)
{
	MemoryOutput out;
	write_hint(memory_sink(&out));
	EXPECT_EQ(out.written,
	          "Digite os 18 valores: 3 de A e 6 de B do par 1, "
	          "depois 4 de A e 5 de B do par 2.\n");
}

struct WritesCase {
	const char *what;
	std::vector<int> limits;
	std::string out;
	const char *err;
};

TEST_P(Driver, TellsWhetherEveryVerdictWasWritten)
{
	const std::string first = yes;
	const std::string second = "\nA nao eh subconjunto de B\n";
	const int first_size = static_cast<int>(first.size());
	// clang-format off
	const WritesCase cases[] = {
		{"short writes, each taken up again", {5, 1, 30}, yes_no, ""},
		{"all but the last byte, then the rest", {first_size - 1}, yes_no, ""},
		{"the first verdict fails: nothing after it", {memory_failure},
		 "", write_error},
		{"all but the last byte, then a failure: nothing after it",
		 {first_size - 1, memory_failure}, first.substr(0, first.size() - 1),
		 write_error},
		{"a write that takes nothing: nothing after it", {0}, "",
		 "subset: erro ao escrever na saida padrao: nada foi escrito\n"},
		{"the second verdict fails", {first_size, memory_failure}, first, write_error},
		{"the second verdict fails after a part of it", {first_size, 4, memory_failure},
		 first + second.substr(0, 4), write_error},
	};
	// clang-format on

	for (const WritesCase &c : cases) {
		SCOPED_TRACE(c.what);
		const Result r = run_on({worked_example}, c.limits);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.status, *c.err == '\0' ? 0 : 1);
	}
}

} // namespace
