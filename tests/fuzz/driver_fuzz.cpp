// SPDX-License-Identifier: MIT
// The whole driver, in-process, on input that comes in pieces. What it
// writes, the status it returns and what it leaves for the next reader must
// be what a reading of the same bytes made here, apart from the program's
// reader, calls for. The fuzz input is:
//   byte 0         bits 0-3: m, how many piece sizes follow; bit 6: a
//                  Ctrl-Z ends text in a one-byte encoding, as on Windows;
//                  bit 7: the input fails, as a terminal that hangs up,
//                  where it would end
//   next m bytes   the sizes of the pieces the input comes in, taken in turn
//                  (0: the rest; 0xFF: the input ends there, 0xFE: it fails
//                  there, though more bytes would follow)
//   the rest       the input, which may start with a byte order mark
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "memory_streams.h"
#include "oracle.h"

namespace {

enum class Outcome {
	ok,
	ended,
	not_integer,
	out_of_range,
	read_error
};

bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

// White space is skipped only before a value, so "1-2" is 1 and then -2.
// rest is left at the byte that ended the value or showed it is not one.
Outcome next_value(std::string_view *rest, int *value)
{
	const std::size_t start = rest->find_first_not_of(" \t\n\v\f\r");
	if (start == std::string_view::npos) {
		*rest = {};
		return Outcome::ended;
	}
	rest->remove_prefix(start);
	const char sign = rest->front();
	const std::string_view digits =
		sign == '-' || sign == '+' ? rest->substr(1) : *rest;
	if (digits.empty() || !is_digit(digits.front())) {
		*rest = digits;
		return Outcome::not_integer;
	}
	// from_chars takes a minus sign but not a plus sign.
	const char *first = sign == '-' ? rest->data() : digits.data();
	const auto [end, error] =
		std::from_chars(first, rest->data() + rest->size(), *value);
	rest->remove_prefix(static_cast<std::size_t>(end - rest->data()));
	return error == std::errc::result_out_of_range ? Outcome::out_of_range
	                                               : Outcome::ok;
}

struct Expected {
	std::string out;
	std::string err;
	int status;
	std::string rest;
};

std::string verdict(bool is_subset)
{
	return is_subset ? "\nA eh subconjunto de B\n"
	                 : "\nA nao eh subconjunto de B\n";
}

std::string failure_line(Outcome outcome, int position)
{
	const std::string n = std::to_string(position);
	switch (outcome) {
	case Outcome::ok:
		break;
	case Outcome::ended:
		return "subset: entrada terminou antes do valor " + n +
		       " de 18\n";
	case Outcome::not_integer:
		return "subset: valor " + n + " de 18 nao eh um inteiro\n";
	case Outcome::out_of_range:
		return "subset: valor " + n +
		       " de 18 fora do intervalo de 32 bits\n";
	case Outcome::read_error:
		return "subset: erro ao ler a entrada padrao: erro de entrada "
		       "e "
		       "saida\n";
	}
	return "";
}

Expected expect(std::string_view input, bool fail_at_end)
{
	int A[4] = {};
	int B[6] = {};
	int position = 1;
	Outcome outcome = Outcome::ok;
	auto read = [&](int *values, int count) {
		for (int i = 0; i < count && outcome == Outcome::ok; ++i) {
			int value = 0;
			outcome = next_value(&input, &value);
			// Whatever stops at the end of the input had to look
			// past it, and there the input fails; a value out of
			// range is that whatever follows.
			if (fail_at_end && input.empty() &&
			    outcome != Outcome::out_of_range)
				outcome = Outcome::read_error;
			if (outcome == Outcome::ok) {
				values[i] = value;
				++position;
			}
		}
	};

	Expected e;
	read(A, 3);
	read(B, 6);
	e.out = verdict(every_value_occurs(A, 3, B, 6));
	read(A, 4);
	read(B, 5);
	e.out += verdict(every_value_occurs(A, 4, B, 5));
	e.err = failure_line(outcome, position);
	e.status = outcome == Outcome::ok ? 0 : 1;
	e.rest = input;
	return e;
}

// How many bytes the input hands out before it first ends or fails, and
// whether it fails there.
struct Delivered {
	std::size_t size;
	bool fails;
};

Delivered deliver(std::span<const std::uint8_t> piece_sizes, std::size_t size,
                  bool fail_at_end)
{
	std::size_t position = 0;
	for (std::size_t k = 0; position < size; ++k) {
		if (piece_sizes.empty())
			return {size, fail_at_end};
		const std::uint8_t piece = piece_sizes[k % piece_sizes.size()];
		if (piece == ends_here || piece == fails_here)
			return {position, piece == fails_here};
		position += piece == 0 ? size - position
		                       : std::min<std::size_t>(size - position,
		                                               piece);
	}
	return {size, fail_at_end};
}

// The text that the input's bytes stand for, as an editor would read it,
// with where in the input each byte of it starts, and the end of the last.
struct Decoded {
	std::string text;
	std::vector<std::size_t> starts;
	bool fails;
};

Decoded decode(std::string_view input, bool fails, bool ends_at_ctrl_z)
{
	Decoded d{"", {}, fails};
	auto starts_with = [&](std::string_view mark) {
		return input.substr(0, mark.size()) == mark;
	};
	for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
		// Where the input fails inside what may be a mark, nothing
		// is known of it.
		if (fails && !input.empty() && input.size() < mark.size() &&
		    mark.substr(0, input.size()) == input) {
			d.starts.push_back(0);
			return d;
		}
	}
	const bool little = starts_with("\xFF\xFE");
	if (little || starts_with("\xFE\xFF")) {
		std::size_t at = 2;
		for (; at + 1 < input.size(); at += 2) {
			const auto first =
				static_cast<unsigned char>(input[at]);
			const auto second =
				static_cast<unsigned char>(input[at + 1]);
			const unsigned unit = little ? first | second << 8U
			                             : first << 8U | second;
			d.text +=
				unit < 0x80 ? static_cast<char>(unit) : '\x80';
			d.starts.push_back(at);
		}
		if (at < input.size() && !fails) {
			d.text += '\x80';
			d.starts.push_back(at++);
		}
		d.starts.push_back(at);
		return d;
	}
	std::size_t at = starts_with("\xEF\xBB\xBF") ? 3 : 0;
	for (; at < input.size(); ++at) {
		if (ends_at_ctrl_z && input[at] == '\x1A') {
			d.fails = false;
			break;
		}
		d.text += input[at];
		d.starts.push_back(at);
	}
	d.starts.push_back(at);
	return d;
}

void check(const char *what, const std::string &got,
           const std::string &expected)
{
	if (got != expected) {
		std::fprintf(stderr, "%s:\n  got      [%s]\n  expected [%s]\n",
		             what, got.c_str(), expected.c_str());
		std::abort();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
	if (size == 0)
		return 0;
	const std::size_t piece_count = data[0] & 0x0FU;
	const bool ends_at_ctrl_z = (data[0] & 0x40U) != 0;
	const bool fail_at_end = (data[0] & 0x80U) != 0;
	if (size < 1 + piece_count)
		return 0;
	const std::span<const std::uint8_t> piece_sizes(data + 1, piece_count);
	const std::string_view input(
		reinterpret_cast<const char *>(data + 1 + piece_count),
		size - 1 - piece_count);
	const Delivered delivered =
		deliver(piece_sizes, input.size(), fail_at_end);
	const Decoded text = decode(input.substr(0, delivered.size),
	                            delivered.fails, ends_at_ctrl_z);
	Expected expected = expect(text.text, text.fails);
	expected.rest = input.substr(
		text.starts[text.text.size() - expected.rest.size()]);

	MemoryInput in{input, piece_sizes, fail_at_end, ends_at_ctrl_z};
	MemoryOutput out;
	MemoryOutput err;
	const Sequences sequences(allocate_sequences());
	const int status = run(memory_source(&in), memory_sink(&out),
	                       memory_sink(&err), sequences.get());

	check("standard output", out.written, expected.out);
	check("standard error", err.written, expected.err);
	check("status", std::to_string(status),
	      std::to_string(expected.status));
	check("left for the next reader", std::string(in.rest()),
	      expected.rest);
	return 0;
}
