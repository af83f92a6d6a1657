// SPDX-License-Identifier: MIT
#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string_view>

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

bool write_all(const Sink &sink, const char *bytes, int size)
{
	while (size > 0) {
		const int n = sink.write(sink.state, bytes, size);
		if (n <= 0)
			return false;
		bytes += n;
		size -= n;
	}
	return true;
}

// A line built in place. Nothing of the C library's formatting, whose
// symbols and their version the loader would check at every start.
struct Line {
	char bytes[160];
	int size;
};

void append(Line *line, std::string_view text)
{
	for (const char c : text)
		if (line->size < static_cast<int>(sizeof line->bytes))
			line->bytes[line->size++] = c;
}

void append(Line *line, int number)
{
	char digits[10];
	int n = 0;
	do {
		digits[n++] = static_cast<char>('0' + number % 10);
		number /= 10;
	} while (number > 0 && n < static_cast<int>(sizeof digits));
	while (n > 0)
		append(line, {&digits[--n], 1});
}

// A failed write of a diagnostic has nowhere to be reported.
void report(const Sink &err, std::string_view line)
{
	write_all(err, line.data(), static_cast<int>(line.size()));
}

std::string_view text_of(const Line &line)
{
	return {line.bytes, static_cast<std::size_t>(line.size)};
}

// Once one value cannot be read, no later value is read either.
struct Input {
	Reader reader;
	int position; // 1-based number of the value being read
	ReadStatus status;
};

void read_values(Input *input, int *values, int count)
{
	if (input->status == ReadStatus::ok)
		input->position += read_ints(&input->reader, values, count,
		                             &input->status);
}

// The line that says which value could not be read, and why: the text
// before the position of the value and the text after it.
void report_read_failure(const Input &input, const Sink &err)
{
	std::string_view before = "subset: valor ";
	std::string_view after;
	switch (input.status) {
	case ReadStatus::ok:
		return;
	case ReadStatus::input_ended:
		before = "subset: entrada terminou antes do valor ";
		break;
	case ReadStatus::not_integer:
		after = " nao eh um inteiro";
		break;
	case ReadStatus::out_of_range:
		after = " fora do intervalo de 32 bits";
		break;
	case ReadStatus::read_error:
		report(err, "subset: erro ao ler a entrada padrao\n");
		return;
	}
	Line line{};
	append(&line, before);
	append(&line, input.position);
	append(&line, " de ");
	append(&line, total_values);
	append(&line, after);
	append(&line, "\n");
	report(err, text_of(line));
}

bool write_verdict(const Sink &out, int is_subset)
{
	static constexpr char yes[] = "\nA eh subconjunto de B\n";
	static constexpr char no[] = "\nA nao eh subconjunto de B\n";
	return is_subset != 0 ? write_all(out, yes, sizeof yes - 1)
	                      : write_all(out, no, sizeof no - 1);
}

} // namespace

void write_hint(const Sink &out)
{
	Line line{};
	append(&line, "Digite os ");
	append(&line, total_values);
	append(&line, " valores: ");
	int number = 1;
	for (const Pair &pair : pairs) {
		append(&line, number > 1 ? ", depois " : "");
		append(&line, pair.nA);
		append(&line, " de A e ");
		append(&line, pair.nB);
		append(&line, " de B do par ");
		append(&line, number++);
	}
	append(&line, ".\n");
	write_all(out, line.bytes, line.size);
}

int *allocate_sequences()
{
	return static_cast<int *>(
		std::calloc(capacity_A + capacity_B, sizeof(int)));
}

int run(const Source &in, const Sink &out, const Sink &err, int *sequences)
{
	int *A = sequences;
	if (A == nullptr) {
		report(err, "subset: memoria insuficiente\n");
		return 1;
	}
	int *B = A + capacity_A;

	Text text;
	Input input = {make_reader(text_source(&text, in)), 1, ReadStatus::ok};
	// Once a verdict cannot be written, none after it is: a reader of
	// standard output sees the verdicts in their order or a part of them,
	// never a line in another's place.
	bool written = true;
	for (const Pair &pair : pairs) {
		read_values(&input, A, pair.nA);
		read_values(&input, B, pair.nB);
		written = written &&
		          write_verdict(out, sub(A, pair.nA, B, pair.nB));
	}
	give_back_unused(&input.reader);

	report_read_failure(input, err);
	if (!written)
		report(err, "subset: erro ao escrever na saida padrao\n");
	return input.status == ReadStatus::ok && written ? 0 : 1;
}
