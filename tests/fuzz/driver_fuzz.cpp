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

void append_utf8(std::string *text, unsigned c)
{
	if (c < 0x80) {
		*text += static_cast<char>(c);
	} else if (c < 0x800) {
		*text += static_cast<char>(0xC0 | c >> 6);
		*text += static_cast<char>(0x80 | (c & 0x3F));
	} else if (c < 0x10000) {
		*text += static_cast<char>(0xE0 | c >> 12);
		*text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
		*text += static_cast<char>(0x80 | (c & 0x3F));
	} else {
		*text += static_cast<char>(0xF0 | c >> 18);
		*text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
		*text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
		*text += static_cast<char>(0x80 | (c & 0x3F));
	}
}

constexpr std::string_view blanks = " \t\n\v\f\r";

// A value is a whole token, so "1-2" is no integer. rest is left at the
// byte after the value's sign and digits, and *value_start at its first
// byte.
Outcome next_value(std::string_view *rest, int *value,
                   std::string_view *value_start)
{
	const std::size_t start = rest->find_first_not_of(blanks);
	if (start == std::string_view::npos) {
		*rest = {};
		return Outcome::ended;
	}
	rest->remove_prefix(start);
	*value_start = *rest;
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
	if (!rest->empty() &&
	    blanks.find(rest->front()) == std::string_view::npos)
		return Outcome::not_integer;
	return error == std::errc::result_out_of_range ? Outcome::out_of_range
	                                               : Outcome::ok;
}

// The line that says why reading stopped, in its parts: the value it
// shows, if any, stands between them.
struct Expected {
	std::string out;
	std::string err;
	std::string err_after_value;
	bool shows_value = false;
	std::string value;          // from its first byte to the next blank
	std::size_t value_read = 0; // how many bytes of it reading looked at
	int status;
	std::string rest;
};

std::string verdict(bool is_subset)
{
	return is_subset ? "\nA eh subconjunto de B\n"
	                 : "\nA nao eh subconjunto de B\n";
}

// The first part of the line, and what follows the value where it shows
// one.
std::string failure_line(Outcome outcome, int position)
{
	const std::string n = std::to_string(position);
	switch (outcome) {
	case Outcome::ok:
		break;
	case Outcome::ended:
		return "subset: a entrada terminou antes do " + n +
		       "o dos 18 valores";
	case Outcome::not_integer:
		return "subset: o " + n + "o valor nao eh um inteiro: ";
	case Outcome::out_of_range:
		return "subset: o " + n +
		       "o valor nao esta entre -2147483648 e 2147483647: ";
	case Outcome::read_error:
		return "subset: erro ao ler a entrada padrao: erro de entrada "
		       "e saida";
	}
	return "";
}

std::string answers_void(int position)
{
	return position <= 9 ? "\nsubset: as respostas a seguir nao valem\n"
	                     : "\nsubset: a resposta a seguir nao vale\n";
}

Expected expect(std::string_view input, bool fail_at_end)
{
	int A[4] = {};
	int B[6] = {};
	int position = 1;
	Outcome outcome = Outcome::ok;
	std::string_view value_start;
	auto read = [&](int *values, int count) {
		for (int i = 0; i < count && outcome == Outcome::ok; ++i) {
			int value = 0;
			outcome = next_value(&input, &value, &value_start);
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
	if (outcome != Outcome::ok)
		e.err_after_value = answers_void(position);
	if (outcome == Outcome::not_integer ||
	    outcome == Outcome::out_of_range) {
		e.shows_value = true;
		e.value = value_start.substr(0,
		                             value_start.find_first_of(blanks));
		// The byte that shows a value is not an integer was looked at,
		// and is part of it unless it is a blank.
		e.value_read = std::min(
			e.value.size(),
			value_start.size() - input.size() +
				(outcome == Outcome::not_integer ? 1 : 0));
	}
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

// The UTF-16 after the mark, as UTF-8: a surrogate with no partner, and
// half a character where the input ends, as U+FFFD.
void decode_utf16(Decoded *d, std::string_view input, bool little)
{
	auto unit_at = [&](std::size_t at) {
		const unsigned first = static_cast<unsigned char>(input[at]);
		const unsigned second =
			static_cast<unsigned char>(input[at + 1]);
		return little ? first | second << 8U : first << 8U | second;
	};
	auto is_low = [](unsigned unit) {
		return unit >= 0xDC00 && unit <= 0xDFFF;
	};
	std::size_t at = 2;
	while (at + 1 < input.size()) {
		unsigned c = unit_at(at);
		std::size_t size = 2;
		const bool high = c >= 0xD800 && c <= 0xDBFF;
		// Where the input fails, the low half might have come.
		if (high && at + 3 >= input.size() && d->fails)
			break;
		if (high && at + 3 < input.size() && is_low(unit_at(at + 2))) {
			c = 0x10000 + ((c - 0xD800) << 10) +
			    (unit_at(at + 2) - 0xDC00);
			size = 4;
		} else if (high || is_low(c)) {
			c = 0xFFFD;
		}
		const std::size_t before = d->text.size();
		append_utf8(&d->text, c);
		d->starts.insert(d->starts.end(), d->text.size() - before, at);
		at += size;
	}
	if (at + 1 == input.size() && !d->fails) {
		append_utf8(&d->text, 0xFFFD);
		d->starts.insert(d->starts.end(), 3, at++);
	}
	d->starts.push_back(at);
}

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
	if (starts_with("\xFF\xFE") || starts_with("\xFE\xFF")) {
		decode_utf16(&d, input, starts_with("\xFF\xFE"));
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

// The value that a line shows, unquoted, and whether it was quoted as the
// program quotes.
struct Shown {
	bool quoted = false;
	std::string bytes;
	bool more = false;
};

Shown unquote(std::string_view quoted)
{
	Shown shown;
	if (quoted.size() >= 5 && quoted.substr(quoted.size() - 3) == "...") {
		shown.more = true;
		quoted.remove_suffix(3);
	}
	if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
		return shown;
	quoted = quoted.substr(1, quoted.size() - 2);
	for (std::size_t k = 0; k < quoted.size(); ++k) {
		const char c = quoted[k];
		if (c < ' ' || c > '~' || c == '"')
			return shown;
		if (c != '\\') {
			shown.bytes += c;
		} else if (k + 1 < quoted.size() &&
		           (quoted[k + 1] == '"' || quoted[k + 1] == '\\')) {
			shown.bytes += quoted[++k];
		} else if (k + 3 < quoted.size() && quoted[k + 1] == 'x') {
			unsigned byte = 0;
			std::from_chars(&quoted[k + 2], &quoted[k + 4], byte,
			                16);
			shown.bytes += static_cast<char>(byte);
			k += 3;
		} else {
			return shown;
		}
	}
	shown.quoted = true;
	return shown;
}

constexpr std::string_view advices[] = {
	"\nsubset: use so numeros inteiros",
	"\nsubset: use so inteiros, separados por espacos",
	"\nsubset: separe os valores com espacos"};

// The advices that the first k bytes of the value call for, for each k
// from lo to its size: a number with a decimal point or comma, or commas
// and semicolons otherwise.
std::vector<std::string_view> advices_for(std::string_view value,
                                          std::size_t lo)
{
	const std::size_t sign =
		!value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
	auto digits_from = [&](std::size_t at) {
		while (at < value.size() && is_digit(value[at]))
			++at;
		return at;
	};
	// A decimal number where k is in (mark + 1, fraction_end].
	const std::size_t mark = digits_from(sign);
	const bool has_mark = mark > sign && mark < value.size() &&
	                      (value[mark] == '.' || value[mark] == ',');
	const std::size_t fraction_end = has_mark ? digits_from(mark + 1) : 0;
	const std::size_t separator = value.find_first_of(",;");
	std::vector<std::string_view> found;
	for (std::size_t k = lo; k <= value.size(); ++k) {
		if (has_mark && k > mark + 1 && k <= fraction_end)
			found.push_back(value[mark] == '.' ? advices[0]
			                                   : advices[1]);
		else if (separator != std::string_view::npos && k > separator)
			found.push_back(advices[2]);
		else
			found.emplace_back();
	}
	return found;
}

// The line must be the expected one but for the value that it shows, which
// depends on how much of the input has come: the start of the value, as
// far as reading looked at least, and all of it or the first 32 bytes with
// the mark that more follow.
void check_diagnostic(const std::string &got, const Expected &expected)
{
	const std::string &first = expected.err;
	const std::string &last = expected.err_after_value;
	if (!expected.shows_value) {
		check("standard error", got, first + last);
		return;
	}
	if (got.size() < first.size() + last.size() ||
	    got.compare(0, first.size(), first) != 0 ||
	    got.compare(got.size() - last.size(), last.size(), last) != 0) {
		check("standard error", got, first + "[value]" + last);
		return;
	}
	std::string_view quoted = std::string_view(got).substr(
		first.size(), got.size() - first.size() - last.size());
	std::string_view advice;
	for (const std::string_view a : advices)
		if (quoted.ends_with(a))
			advice = a;
	quoted.remove_suffix(advice.size());
	const std::string &value = expected.value;
	const Shown shown = unquote(quoted);
	const std::size_t size = shown.bytes.size();
	// Judged on all of the value that has been read, shown or not.
	const std::vector<std::string_view> judged = advices_for(
		value,
		std::min(value.size(), std::max(expected.value_read,
	                                        size + (shown.more ? 1 : 0))));
	if (std::find(judged.begin(), judged.end(), advice) == judged.end())
		check("the advice", std::string(advice),
		      "that of the value as far as read, " + value);
	const bool starts_the_value = shown.quoted && size > 0 && size <= 32 &&
	                              value.compare(0, size, shown.bytes) == 0;
	const bool bounded = size == 32;
	const bool long_enough = bounded || size >= expected.value_read;
	const bool marked_where_true =
		!shown.more || (bounded && value.size() > size);
	if (!starts_the_value || !long_enough || !marked_where_true)
		check("the value shown", std::string(quoted),
		      "[the start of] " + expected.value);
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
	const int status =
		run(memory_source(&in), ends_at_ctrl_z, memory_sink(&out),
	            memory_sink(&err), sequences.get());

	check("standard output", out.written, expected.out);
	check_diagnostic(err.written, expected);
	check("status", std::to_string(status),
	      std::to_string(expected.status));
	check("left for the next reader", std::string(in.rest()),
	      expected.rest);
	return 0;
}
