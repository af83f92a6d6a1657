// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "driver_cases.h"

namespace {

// Runs the whole program on input held in memory and compares what it writes, what it leaves for
// the next reader and, where a case names them, its status and count of reads. Most tests fill a
// table of cases and hand it to check_all; a case gives the input, the sizes of the pieces it
// comes in, the limits on writes and the texts to expect. The input is 18 values in two pairs, 3
// then 6 and 4 then 5, and a pair's verdict says whether each value of its A occurs in its B. The
// expected messages are spelled out byte for byte, so a change of wording in the program must be
// made here too.
class Driver : public EachWay {};

// Each test below runs once with each Way, against the same expected texts, so the two ways may
// differ in how they pass a long run but not in anything that a case can see.
INSTANTIATE_TEST_SUITE_P(EachWayOfPassingLongRuns, Driver,
                         testing::Values(Way::narrow, Way::wide), way_name);

// The memory must be asked for before the first read. Were it asked for later, bytes would already
// be gone from the input when the program gives up.
TEST_P(Driver, StopsBeforeReadingWhenItsMemoryCannotBeHad)
{
	// The input is a good one, which gives yes_no in the tests below, so nothing but the lack of
	// memory can account for the status and the message.
	const Result r = run_on({worked_example}, {}, Streams::apart, true);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.reads, 0);
	// No verdict at all, unlike a failed read, after which the verdicts on the values so far are
	// still written to a pipe.
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "subset: memoria insuficiente\n");
}

// Values never read stay 0, so the verdicts show which values were read.
TEST_P(Driver, ReadsInputThatComesInPieces)
{
	using namespace std::string_literals;
	// clang-format off
	const Case cases[] = {
		{.what = "all at once", .input = worked_example, .out = yes_no, .err = "", .rest = "\n"},
		{.what = "a byte at a time", .input = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\nrest", .pieces = {1}, .out = yes_no, .err = "", .rest = "\nrest"},
		{.what = "pieces that split signs, zeros and digits", .input = "-0012 2 3 3 2 1 4 5 -12 1 2 3 4 1 2 3 5 6 rest", .pieces = {2, 3}, .out = yes_no, .err = "", .rest = " rest"},
		{.what = "a read error after a sign", .input = "1 2 -", .out = no_no, .err = read_error, .rest = "", .fail_at_end = true},
		{.what = "a read error right after a value's last digit", .input = "0 0 5", .out = yes_yes, .err = read_error, .rest = "", .fail_at_end = true},
		{.what = "the same value when the input ends there", .input = "0 0 5", .out = no_no, .err = "subset: a entrada terminou antes do 4o dos 18 valores\nsubset: as respostas a seguir nao valem\n", .rest = ""},
		{.what = "a read error between values", .input = "1 2 3 ", .pieces = {1}, .out = no_no, .err = read_error, .rest = "", .fail_at_end = true},
		{.what = "what shows a value is not an integer is left", .input = "1 2 x rest", .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"x\"\nsubset: as respostas a seguir nao valem\n", .rest = "x rest"},
		{.what = "a sign before it is not", .input = "1 2 -x rest", .pieces = {1}, .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"-x\"\nsubset: as respostas a seguir nao valem\n", .rest = "x rest"},
		{.what = "a value out of range is taken to its end", .input = "1 2 99999999999 rest", .pieces = {4}, .out = no_no, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"99999999999\"\nsubset: as respostas a seguir nao valem\n", .rest = " rest"},
		{.what = "a value out of range, then a read error right after it", .input = "1 2 9999999999 rest", .pieces = {14, fails_here}, .out = no_no, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"9999999999\"\nsubset: as respostas a seguir nao valem\n", .rest = " rest"},
		{.what = "a value out of range, then a read error in its digits", .input = "1 2 99999999999", .pieces = {13}, .out = no_no, .err = "subset: o 3o valor nao esta entre -2147483648 e 2147483647: \"99999999999\"\nsubset: as respostas a seguir nao valem\n", .rest = "", .fail_at_end = true},
		{.what = "the input that ended is not read again", .input = "1 2 3\n3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n", .pieces = {6, ends_here}, .out = no_no, .err = "subset: a entrada terminou antes do 4o dos 18 valores\nsubset: as respostas a seguir nao valem\n", .rest = "3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n"},
		{.what = "the input that failed is not read again", .input = "1 2 3\n", .pieces = {fails_here, ends_here}, .out = yes_yes, .err = read_error, .rest = "1 2 3\n"},
		{.what = "UTF-16 leaves whole characters", .input = utf16_mark + utf16("1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\r\nrest"), .out = yes_no, .err = "", .rest = utf16("\r\nrest")},
		{.what = "UTF-16 in pieces of odd sizes", .input = utf16_mark + utf16("1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6 rest"), .pieces = {3, 1, 2}, .out = yes_no, .err = "", .rest = utf16(" rest")},
		{.what = "a character outside ASCII is left whole", .input = utf16_mark + utf16("1 2 ") + "\xE9\0"s + utf16(" 3"), .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"\\xc3\\xa9\"\nsubset: as respostas a seguir nao valem\n", .rest = "\xE9\0"s + utf16(" 3")},
		{.what = "and so is a surrogate pair in two pieces", .input = utf16_mark + utf16("1 2 3 ") + "\x3D\xD8\x00\xDE"s + utf16(" 3"), .pieces = {3}, .out = no_no, .err = "subset: o 4o valor nao eh um inteiro: \"\\xf0\\x9f\\x98\\x80\"\nsubset: as respostas a seguir nao valem\n", .rest = "\x3D\xD8\x00\xDE"s + utf16(" 3")},
		{.what = "a surrogate with no partner shows as U+FFFD", .input = utf16_mark + utf16("1 2 ") + "\x3D\xD8"s + utf16("x 3"), .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"\\xef\\xbf\\xbdx\"\nsubset: as respostas a seguir nao valem\n", .rest = "\x3D\xD8"s + utf16("x 3")},
		{.what = "and so is a pair in one piece", .input = utf16_mark + utf16("1 2 3 ") + "\x3D\xD8\x00\xDE"s + utf16(" 3"), .out = no_no, .err = "subset: o 4o valor nao eh um inteiro: \"\\xf0\\x9f\\x98\\x80\"\nsubset: as respostas a seguir nao valem\n", .rest = "\x3D\xD8\x00\xDE"s + utf16(" 3")},
		{.what = "half a character where UTF-16 ends", .input = utf16_mark + utf16("1 2 ") + "3", .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"\\xef\\xbf\\xbd\"\nsubset: as respostas a seguir nao valem\n", .rest = "3"},
		{.what = "a UTF-8 mark, then a value that is not one", .input = "\xEF\xBB\xBF" "1 2 x", .out = no_no, .err = "subset: o 3o valor nao eh um inteiro: \"x\"\nsubset: as respostas a seguir nao valem\n", .rest = "x"},
		{.what = "the start of a mark, then a read that fails: it all goes back", .input = "\xEF\xBB" "1 2", .pieces = {2, fails_here}, .out = yes_yes, .err = read_error, .rest = "\xEF\xBB" "1 2"},
	};
	// clang-format on
	check_all(cases);
}

// Runs longer than a read's piece or a block of any size, each way.
TEST_P(Driver, ReadsLongRunsOfBlanksZerosAndDigits)
{
	// 300 is more than a std::uint8_t can hold, so no single piece of a stated size covers a run:
	// pieces of 200 cut these blanks into 200 and 100, and pieces of 7 cut them dozens of times.
	const std::string blanks(300, ' ');
	// Leading zeros add length but no value: 300 of them before a 3 still make 3. A range check
	// that counted digits would refuse it.
	const std::string zeros(300, '0');
	// Far more digits than any built-in integer holds, so the value must be found out of range
	// without its digits overflowing on the way, and still be taken to its last digit.
	const std::string nines(300, '9');
	// The blanks come before the 1st value, and the zeros are part of the 3rd and the 10th, one in
	// the A of each pair. The values are the same as without the runs: 1 2 3 all occur in 3 2 1 4
	// 5 6, but the 4 of the second A is not in 1 2 3 5 6.
	const std::string values = blanks + "1 2 " + zeros + "3 3 2 1 4 5 6 " +
	                           zeros + "1 2 3 4 1 2 3 5 6\n";
	// Of the 300 nines the line shows the first 32. The dots stand outside the closing quote, so
	// they cannot be taken for bytes of the value.
	const std::string range = "subset: o 3o valor nao esta entre "
				  "-2147483648 e 2147483647: "
				  "\"99999999999999999999999999999999\"...\n"
				  "subset: as respostas a seguir nao valem\n";
	// 0 hands over all of the input at once; 200 and 7 end a piece inside a run, where the reader
	// must go on with the next piece as if nothing had come between.
	for (const int size : {0, 200, 7}) {
		const auto piece = static_cast<std::uint8_t>(size);
		check({.input = values,
		       .pieces = {piece},
		       .out = yes_no,
		       .err = ""});
		// The line must be the same for each size. With pieces of 7, the first holds "1 2 " and
		// just three nines, so the 32 shown have to be gathered over several reads. The x after
		// them is not reported, as reading stops at the first value refused.
		check({.input = "1 2 " + nines + " x",
		       .pieces = {piece},
		       .out = no_no,
		       .err = range});
	}
}

// The count of reads is the point: one that brings the first piece and one that finds the end. A
// third could get the bytes that follow, as at a terminal, where more can be typed after an end.
// The lone 0xEF needs the second read, since it may start a UTF-8 mark; once the end has come it
// is text, and shown as such.
TEST_P(Driver, ReadsNothingAfterTheInputHasEnded)
{
	// clang-format off
	const Case cases[] = {
		{.what = "the start of a mark, then the end", .input = "\xEF" "1 2 3", .pieces = {1, ends_here}, .err = "subset: o 1o valor nao eh um inteiro: \"\\xef\"\nsubset: as respostas a seguir nao valem\n", .rest = "\xEF" "1 2 3", .reads = 2},
		{.what = "UTF-16 that ends between characters", .input = utf16_mark + utf16("1 2 3"), .pieces = {4, ends_here}, .err = "subset: a entrada terminou antes do 2o dos 18 valores\nsubset: as respostas a seguir nao valem\n", .rest = utf16(" 2 3"), .reads = 2},
	};
	// clang-format on
	check_all(cases);
}

// The Ctrl-Z is not consumed: it is the first byte of what is left, or comes after the refused
// value that is left with it. It counts only in text of one-byte encodings, so in UTF-16 the same
// byte is just half of a character.
TEST_P(Driver, EndsOneByteTextAtACtrlZWhereThePlatformDoes)
{
	using namespace std::string_literals;
	// The same words as for input that really ends. Three values were read, so the 4th is missing,
	// and as it belongs to the first pair, neither answer counts.
	const std::string ended_before_4 =
		"subset: a entrada terminou antes do 4o dos 18 valores\n"
		"subset: as respostas a seguir nao valem\n";
	// clang-format off
	const Case cases[] = {
		{.input = "1 2 3 \x1A 4 5 6", .err = ended_before_4, .rest = "\x1A 4 5 6", .ends_at_ctrl_z = true},
		// Right after a value, and after a long run of blanks, which
		// the wide way passes.
		{.input = "1 2 3\x1A" "4", .err = ended_before_4, .rest = "\x1A" "4", .ends_at_ctrl_z = true},
		{.input = "1 2 3" + std::string(300, ' ') + "\x1A" "4", .err = ended_before_4, .rest = "\x1A" "4", .ends_at_ctrl_z = true},
		// At the start of a later piece.
		{.input = "1 2 3 \x1A" "4", .pieces = {6}, .err = ended_before_4, .rest = "\x1A" "4", .ends_at_ctrl_z = true},
		// A sign alone, and a value shown up to the Ctrl-Z.
		{.input = "1 2 3 -\x1A" "4", .err = "subset: o 4o valor nao eh um inteiro: \"-\"\nsubset: as respostas a seguir nao valem\n", .rest = "\x1A" "4", .ends_at_ctrl_z = true},
		{.input = "1 2 3 x\x1A" "4", .err = "subset: o 4o valor nao eh um inteiro: \"x\"\nsubset: as respostas a seguir nao valem\n", .rest = "x\x1A" "4", .ends_at_ctrl_z = true},
		// U+041A: a 0x1A byte in a UTF-16 character.
		{.input = utf16_mark + utf16("1 2 3 ") + "\x1A\x04"s, .err = "subset: o 4o valor nao eh um inteiro: \"\\xd0\\x9a\"\nsubset: as respostas a seguir nao valem\n", .rest = "\x1A\x04", .ends_at_ctrl_z = true},
		// What may start a mark, the Ctrl-Z that ends the text, and a
		// value after it all go back.
		{.input = "\xEF\x1A" "1", .pieces = {1}, .err = "subset: o 1o valor nao eh um inteiro: \"\\xef\"\nsubset: as respostas a seguir nao valem\n", .rest = "\xEF\x1A" "1", .ends_at_ctrl_z = true},
	};
	// clang-format on
	check_all(cases);
}

// Said as soon as reading stops, before the answers after it, which do not
// count: at a terminal, they are not written, nor said not to count.
TEST_P(Driver, SaysWhyReadingStoppedBeforeTheAnswersThatDoNotCount)
{
	using namespace std::string_literals;
	// Kept apart from the line that voids the answers, because a terminal gets this one alone,
	// while a pipe gets both and then the answers.
	const std::string ended = "subset: a entrada terminou antes do 1o dos "
				  "18 valores\n";
	// Nine values complete the first pair, so its verdict is already written, and stands, when the
	// x is met as the 10th value.
	const std::string tenth = "subset: o 10o valor nao eh um inteiro: "
				  "\"x\"\n";
	// The digit 6 would complete the input, but the token goes on to the next blank or the end, so
	// 6,5 is refused whole. With digits on both sides of one comma it may be meant as a decimal or
	// as two values, and the advice covers both.
	const std::string last = "subset: o 18o valor nao eh um inteiro: "
				 "\"6,5\"\n"
				 "subset: use so inteiros, separados por "
				 "espacos\n";
	// All 18 tokens, the last of them 6,5.
	const std::string first_18 = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6,5";
	// Plural when reading stops at one of the first 9 values, as both answers are still to come;
	// from the 10th on, only one is, and the singular is used.
	const std::string void_2 = "subset: as respostas a seguir nao valem\n";
	const std::string void_1 = "subset: a resposta a seguir nao vale\n";
	// The second answer is no even where none of its values was read: A still holds the 1 2 3 of
	// the first pair and then a 0, and B holds 3 2 1 4 5, where there is no 0.
	const std::string no = "\nA nao eh subconjunto de B\n";
	// clang-format off
	const Case cases[] = {
		{.input = "", .out = ended + void_2 + yes_yes, .status = 1, .streams = Streams::one_pipe},
		{.input = "", .out = ended, .status = 1, .streams = Streams::one_terminal},
		{.input = "1 2 3 3 2 1 4 5 6 x", .out = yes + tenth + void_1 + no, .status = 1, .streams = Streams::one_pipe},
		{.input = "1 2 3 3 2 1 4 5 6 x", .out = yes + tenth, .status = 1, .streams = Streams::one_terminal},
		{.input = first_18, .out = yes + last + void_1 + no, .status = 1, .streams = Streams::one_pipe},
		{.input = first_18, .out = yes + last, .status = 1, .streams = Streams::one_terminal},
		{.input = "1 2 3 3 2 1 4 5 6 x", .pieces = {fails_here}, .out = read_error + std::string(yes_yes), .status = 1, .streams = Streams::one_pipe},
		{.input = "1 2 3 3 2 1 4 5 6 x", .pieces = {fails_here}, .out = "subset: erro ao ler a entrada padrao: erro de entrada e saida\n", .status = 1, .streams = Streams::one_terminal},
		{.input = worked_example, .out = yes_no, .status = 0, .streams = Streams::one_terminal},
	};
	// clang-format on
	check_all(cases);
}

// A value is the whole token at its own place, and the input is left at the
// byte after its sign and digits; what a terminal holds is discarded after
// it alone.
TEST_P(Driver, RefusesATokenThatIsNotOneWholeInteger)
{
	// The 17 values that follow the first, those of the second pair included, with the blank
	// before them. After "1,5" they make 18 tokens, so the input is refused for its first token
	// and not for being short.
	const char *const rest_of_pair_1 = " 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6";
	// 17 values and a blank, to which a case adds its own 18th token; the constant of the same
	// name in the test above has all 18.
	const std::string first_18 = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 ";
	// The token that a case adds is shown up to the next blank, though less of it is consumed: for
	// "1,5" the line shows all three bytes, while ",5" is still left in the input.
	const std::string first = "subset: o 1o valor nao eh um inteiro: ";
	// Starts with a line break because the advice, where there is one, comes between the value and
	// this line and brings no break at its end.
	const std::string voids = "\nsubset: as respostas a seguir nao valem\n";
	// clang-format off
	const Case cases[] = {
		{.input = "1,5" + std::string(rest_of_pair_1), .err = first + "\"1,5\"\nsubset: use so inteiros, separados por espacos" + voids, .rest = ",5" + std::string(rest_of_pair_1), .status = 1, .typed_discarded = true},
		{.input = "1.5 2", .err = first + "\"1.5\"\nsubset: use so numeros inteiros" + voids, .rest = ".5 2", .status = 1, .typed_discarded = true},
		{.input = "-1.25 2", .err = first + "\"-1.25\"\nsubset: use so numeros inteiros" + voids, .rest = ".25 2", .status = 1, .typed_discarded = true},
		{.input = "+1.5 2", .err = first + "\"+1.5\"\nsubset: use so numeros inteiros" + voids, .rest = ".5 2", .status = 1, .typed_discarded = true},
		{.input = ".5 2", .err = first + "\".5\"" + voids, .rest = ".5 2", .status = 1, .typed_discarded = true},
		{.input = "-.5 2", .err = first + "\"-.5\"" + voids, .rest = ".5 2", .status = 1, .typed_discarded = true},
		{.input = "1,2,3 4", .err = first + "\"1,2,3\"\nsubset: separe os valores com espacos" + voids, .rest = ",2,3 4", .status = 1, .typed_discarded = true},
		{.input = "1, 2", .err = first + "\"1,\"\nsubset: separe os valores com espacos" + voids, .rest = ", 2", .status = 1, .typed_discarded = true},
		{.input = "1;2 3", .err = first + "\"1;2\"\nsubset: separe os valores com espacos" + voids, .rest = ";2 3", .status = 1, .typed_discarded = true},
		{.input = "0x10 2", .err = first + "\"0x10\"" + voids, .rest = "x10 2", .status = 1, .typed_discarded = true},
		{.input = "1e3 2", .err = first + "\"1e3\"" + voids, .rest = "e3 2", .status = 1, .typed_discarded = true},
		{.input = "12abc 2", .err = first + "\"12abc\"" + voids, .rest = "abc 2", .status = 1, .typed_discarded = true},
		{.input = "1-2 3", .err = first + "\"1-2\"" + voids, .rest = "-2 3", .status = 1, .typed_discarded = true},
		{.input = "- 2", .err = first + "\"-\"" + voids, .rest = " 2", .status = 1, .typed_discarded = true},
		{.input = "2147483648x 2", .err = first + "\"2147483648x\"" + voids, .rest = "x 2", .status = 1, .typed_discarded = true},
		{.input = "2147483648 2", .err = "subset: o 1o valor nao esta entre -2147483648 e 2147483647: \"2147483648\"" + voids, .rest = " 2", .status = 1, .typed_discarded = true},
		// The last value too, whose first answer stands.
		{.input = first_18 + "6abc 7", .err = "subset: o 18o valor nao eh um inteiro: \"6abc\"\nsubset: a resposta a seguir nao vale\n", .rest = "abc 7", .status = 1, .typed_discarded = true},
		{.input = first_18 + "6, 7", .err = "subset: o 18o valor nao eh um inteiro: \"6,\"\nsubset: separe os valores com espacos\nsubset: a resposta a seguir nao vale\n", .rest = ", 7", .status = 1, .typed_discarded = true},
		{.input = first_18 + "6\n7", .err = "", .rest = "\n7", .status = 0, .typed_discarded = false},
		{.input = first_18 + "6", .err = "", .rest = "", .status = 0, .typed_discarded = false},
		{.input = "1 2", .err = "subset: a entrada terminou antes do 3o dos 18 valores" + voids, .rest = "", .status = 1, .typed_discarded = false},
	};
	// clang-format on
	check_all(cases);
}

// The answers do not depend on handing the rest back, so they are still written in full when only
// that fails.
TEST_P(Driver, SaysWhereWhatWasReadCannotBeHandedBack)
{
	// The message gives the error as a number, which is made from EINVAL here because its value is
	// up to the platform. The case passes it negated, and the message shows it positive.
	const std::string seek_error =
		"subset: erro ao reposicionar a entrada padrao: erro " +
		std::to_string(EINVAL) + "\n";
	// Has bytes after the 18th value, so there is something to hand back.
	const std::string input = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\nrest";
	// In the second case both lines must appear, the one on the input first, so a failed write
	// must not keep the program from handing back the input and saying how that went.
	const Case cases[] = {
		{.input = input,
	         .out = yes_no,
	         .err = seek_error,
	         .finish_failure = -EINVAL},
		// Both, in the order that the manual gives.
		{.input = input,
	         .write_limits = {memory_failure},
	         .out = "",
	         .err = seek_error + write_error,
	         .finish_failure = -EINVAL},
	};
	check_all(cases);
}

// The hint has to keep to the order in which the values are read, or a user would type them into
// the wrong sets.
TEST_P(Driver, HintsAtTheValuesInTheOrderOfThePairs)
{
	MemoryOutput out;
	write_hint(memory_sink(&out));
	// 3 + 6 + 4 + 5 = 18: the counts must add up to the total that the hint states.
	EXPECT_EQ(out.written,
	          "Digite os 18 valores: 3 de A e 6 de B do par 1, "
	          "depois 4 de A e 5 de B do par 2.\n");
}

// Each limit holds for one write, and writes after the last limit are not cut. After a short write
// the program must go on at the first byte not taken; after a failure it must write no more. A
// write that takes 0 bytes counts as a failure too, since trying again could go on forever.
TEST_P(Driver, TellsWhetherEveryVerdictWasWritten)
{
	const std::string first = yes;
	// The first 4 bytes of this, a line break, A, a blank and n, are all that gets out in the case
	// that fails part of the way through it.
	const std::string second = "\nA nao eh subconjunto de B\n";
	// Puts the failure exactly between the two verdicts: with this limit the first one goes out
	// whole, and with one less only its final line break is held back.
	const int first_size = static_cast<int>(first.size());
	// clang-format off
	const Case cases[] = {
		{.what = "short writes, each taken up again", .input = worked_example, .write_limits = {5, 1, 30}, .out = yes_no, .err = ""},
		{.what = "all but the last byte, then the rest", .input = worked_example, .write_limits = {first_size - 1}, .out = yes_no, .err = ""},
		{.what = "the first verdict fails: nothing after it", .input = worked_example, .write_limits = {memory_failure}, .out = "", .err = write_error},
		{.what = "all but the last byte, then a failure: nothing after it", .input = worked_example, .write_limits = {first_size - 1, memory_failure}, .out = first.substr(0, first.size() - 1), .err = write_error},
		{.what = "a write that takes nothing: nothing after it", .input = worked_example, .write_limits = {0}, .out = "", .err = "subset: erro ao escrever na saida padrao: nada foi escrito\n"},
		{.what = "the second verdict fails", .input = worked_example, .write_limits = {first_size, memory_failure}, .out = first, .err = write_error},
		{.what = "the second verdict fails after a part of it", .input = worked_example, .write_limits = {first_size, 4, memory_failure}, .out = first + second.substr(0, 4), .err = write_error},
	};
	// clang-format on
	check_all(cases);
}

} // namespace
