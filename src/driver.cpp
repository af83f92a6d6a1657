// SPDX-License-Identifier: MIT
#include "driver.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <numeric>

#include "reader.h"
#include "sub.h"
#include "text.h"

namespace {

struct Pair {
	int nA;
	int nB;
};

constexpr Pair pairs[] = {{3, 6}, {4, 5}};

constexpr int largest(int Pair::*count)
{
	return std::accumulate(std::begin(pairs), std::end(pairs), 0,
	                       [count](int n, const Pair &pair) {
				       return std::max(n, pair.*count);
			       });
}

constexpr int total_values = std::accumulate(
	std::begin(pairs), std::end(pairs), 0,
	[](int n, const Pair &pair) { return n + pair.nA + pair.nB; });

// A and B hold the most values that a pair reads into them.
constexpr int capacity_A = largest(&Pair::nA);
constexpr int capacity_B = largest(&Pair::nB);

// A failure of the driver's own, for a write that took nothing: minus no
// error number.
constexpr int nothing_written = INT_MIN;

// Returns 0, or the failure of the write that failed.
int write_all(const Sink &sink, const char *bytes, int size)
{
	while (size > 0) {
		const int n = sink.write(sink.state, bytes, size);
		if (n <= 0)
			return n < 0 ? n : nothing_written;
		bytes += n;
		size -= n;
	}
	return 0;
}

// One line, of parts that are cut where they would not fit, so that it
// has room for its newline.
struct Line {
	char bytes[384];
	int size;
};

// Out of line, for a copy of it at each part would be a good part of the
// program.
[[gnu::noinline]] void add(Line *line, const char *part)
{
	for (; *part != '\0' && line->size < int{sizeof line->bytes} - 1;
	     ++part)
		line->bytes[line->size++] = *part;
}

// The line, with its newline. A failed write of a diagnostic or of the
// hint has nowhere to be reported.
void write_line(const Sink &sink, Line *line)
{
	line->bytes[line->size++] = '\n';
	write_all(sink, line->bytes, line->size);
}

// One line on standard error: the program's name, then the parts.
void complain(const Sink &err, std::initializer_list<const char *> parts)
{
	Line line{{}, 0};
	add(&line, "subset: ");
	for (const char *part : parts)
		add(&line, part);
	write_line(err, &line);
}

// A number as a line shows it.
struct Decimal {
	char digits[12];
};

Decimal decimal(int n)
{
	Decimal d;
	std::snprintf(d.digits, sizeof d.digits, "%d", n);
	return d;
}

// Why a read, a write or a seek failed, as a user is told: the causes that
// a user meets in words, the others by their number.
const char *cause(int failure, char *number, std::size_t size)
{
	switch (failure) {
	case nothing_written:
		return "nada foi escrito";
	case -EISDIR:
		return "eh um diretorio";
	case -ENOSPC:
		return "nao ha espaco no disco";
	case -EBADF:
		return "nao esta aberta";
	case -EPIPE:
		return "o leitor fechou o pipe";
	case -EIO:
		return "erro de entrada e saida";
	case -EFBIG:
		return "arquivo grande demais";
	case -EACCES:
	case -EPERM:
		return "sem permissao";
	default:
		std::snprintf(number, size, "erro %d", -failure);
		return number;
	}
}

// What failed, then its cause after a colon, and then note.
void report_failure(const Sink &err, const char *what, int failure,
                    const char *note = "")
{
	char number[24];
	complain(err,
	         {what, ": ", cause(failure, number, sizeof number), note});
}

// Once one value cannot be read, no later value is read either.
struct Input {
	Text text; // where the input ends, and why
	Reader reader;
	int position; // 1-based number of the value being read
	ReadStatus status;
};

// The value as it stands in the input, quoted, in printable ASCII, so that
// the line stays one line whatever the input holds.
void quote(const ValueText &value, char *text)
{
	*text++ = '"';
	for (int k = 0; k < value.size; ++k) {
		const auto byte = static_cast<unsigned char>(value.bytes[k]);
		if (byte == '"' || byte == '\\') {
			*text++ = '\\';
			*text++ = static_cast<char>(byte);
		} else if (byte >= ' ' && byte <= '~') {
			*text++ = static_cast<char>(byte);
		} else {
			static constexpr char hex[] = "0123456789abcdef";
			*text++ = '\\';
			*text++ = 'x';
			*text++ = hex[byte >> 4];
			*text++ = hex[byte & 0xF];
		}
	}
	*text++ = '"';
	if (value.more)
		for (int k = 0; k < 3; ++k)
			*text++ = '.';
	*text = '\0';
}

// Tells whoever reads the answers that those written after the line do not
// count.
const char *void_answers(int answers_left)
{
	switch (answers_left) {
	case 0:
		return "";
	case 1:
		return " (a resposta a seguir nao vale)";
	default:
		return " (as respostas a seguir nao valem)";
	}
}

bool all_digits(const char *first, const char *last)
{
	return first != last && std::all_of(first, last, [](char c) {
		       return c >= '0' && c <= '9';
	       });
}

// What to do instead, for the mistakes made most: a decimal point or
// comma, and commas or semicolons between values. 1,5 may be either.
const char *advice(const ValueText &value)
{
	const char *first = value.bytes;
	const char *last = value.bytes + value.size;
	if (first != last && (*first == '-' || *first == '+'))
		++first;
	const char *mark = std::find_if(
		first, last, [](char c) { return c == '.' || c == ','; });
	if (!value.more && mark != last && all_digits(first, mark) &&
	    all_digits(mark + 1, last))
		return *mark == '.'
		               ? "; use so numeros inteiros"
		               : "; use so inteiros, separados por espacos";
	if (std::any_of(first, last,
	                [](char c) { return c == ',' || c == ';'; }))
		return "; separe os valores com espacos";
	return "";
}

void report_read_failure(const Input &input, int answers_left, const Sink &err)
{
	const char *note = void_answers(answers_left);
	// Each byte as up to four (\xhh), the quotes, the mark that more
	// follow, and the end.
	char value[sizeof(ValueText::bytes) * 4 + 2 + 3 + 1];
	const ValueText text = last_value(input.reader);
	quote(text, value);
	// The position as an ordinal, which no value can be taken for.
	const Decimal n = decimal(input.position);
	const Decimal of = decimal(total_values);
	const Decimal lowest = decimal(INT_MIN);
	const Decimal highest = decimal(INT_MAX);
	switch (input.status) {
	case ReadStatus::ok:
		return;
	case ReadStatus::input_ended:
		complain(err, {"a entrada terminou antes do ", n.digits,
		               "o dos ", of.digits, " valores", note});
		return;
	case ReadStatus::not_integer:
		complain(err, {"o ", n.digits, "o valor nao eh um inteiro: ",
		               value, advice(text), note});
		return;
	case ReadStatus::out_of_range:
		complain(err,
		         {"o ", n.digits, "o valor esta fora do intervalo de ",
		          lowest.digits, " a ", highest.digits, ": ", value,
		          note});
		return;
	case ReadStatus::read_error:
		report_failure(err, "erro ao ler a entrada padrao",
		               input.text.error, note);
		return;
	}
}

void read_values(Input *input, int *values, int count)
{
	if (input->status == ReadStatus::ok)
		input->position += read_ints(&input->reader, values, count,
		                             &input->status);
}

// Returns 0, or the failure of the write that failed.
int write_verdict(const Sink &out, int is_subset)
{
	static constexpr char yes[] = "\nA eh subconjunto de B\n";
	static constexpr char no[] = "\nA nao eh subconjunto de B\n";
	return is_subset != 0 ? write_all(out, yes, sizeof yes - 1)
	                      : write_all(out, no, sizeof no - 1);
}

} // namespace

void write_hint(const Sink &out)
{
	Line line{{}, 0};
	add(&line, "Digite os ");
	add(&line, decimal(total_values).digits);
	add(&line, " valores: ");
	int number = 1;
	for (const Pair &pair : pairs) {
		if (number > 1)
			add(&line, ", depois ");
		add(&line, decimal(pair.nA).digits);
		add(&line, " de A e ");
		add(&line, decimal(pair.nB).digits);
		add(&line, " de B do par ");
		add(&line, decimal(number).digits);
		++number;
	}
	add(&line, ".");
	write_line(out, &line);
}

int *allocate_sequences()
{
	return static_cast<int *>(
		std::calloc(capacity_A + capacity_B, sizeof(int)));
}

int run(const Source &in, bool ends_at_ctrl_z, const Sink &out, const Sink &err,
        int *sequences)
{
	int *A = sequences;
	if (A == nullptr) {
		complain(err, {"memoria insuficiente"});
		return 1;
	}
	int *B = A + capacity_A;

	Input input;
	input.reader =
		make_reader(text_source(&input.text, in, ends_at_ctrl_z));
	input.position = 1;
	input.status = ReadStatus::ok;
	// Once a verdict cannot be written, none after it is: a reader of
	// standard output sees the verdicts in their order or a part of them,
	// never a line in another's place.
	int write_error = 0;
	for (const Pair &pair : pairs) {
		const auto answers_left =
			static_cast<int>(std::end(pairs) - &pair);
		const bool reading = input.status == ReadStatus::ok;
		read_values(&input, A, pair.nA);
		read_values(&input, B, pair.nB);
		// Said as soon as reading stops, before any verdict written
		// without the value: on a terminal, where both streams meet,
		// the line that says the answers do not count comes first.
		if (reading && input.status != ReadStatus::ok)
			report_read_failure(input,
			                    write_error == 0 ? answers_left : 0,
			                    err);
		if (write_error == 0)
			write_error =
				write_verdict(out, sub(A, pair.nA, B, pair.nB));
	}
	// The next reader of a file would start in the wrong place.
	const bool mistaken = input.status == ReadStatus::not_integer ||
	                      input.status == ReadStatus::out_of_range;
	const int finish_error = finish_reading(&input.reader, mistaken);
	if (finish_error != 0)
		report_failure(err, "erro ao reposicionar a entrada padrao",
		               finish_error);
	if (write_error != 0)
		report_failure(err, "erro ao escrever na saida padrao",
		               write_error);
	const bool failed = input.status != ReadStatus::ok ||
	                    finish_error != 0 || write_error != 0;
	return failed ? 1 : 0;
}
