// SPDX-License-Identifier: MIT
#include "driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>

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

// An error number of the driver's own, for a write that took nothing.
constexpr int nothing_written = -1;

// Returns 0, or the error number of the write that failed.
int write_all(const Sink &sink, const char *bytes, int size)
{
	while (size > 0) {
		const int n = sink.write(sink.state, bytes, size);
		if (n <= 0)
			return n < 0 ? -n : nothing_written;
		bytes += n;
		size -= n;
	}
	return 0;
}

// A failed write of a diagnostic has nowhere to be reported.
void report(const Sink &err, const char *line)
{
	write_all(err, line, static_cast<int>(std::strlen(line)));
}

// Why a read, a write or a seek failed, as a user is told: the causes that
// a user meets in words, the others by their number.
const char *cause(int error, char *number, std::size_t size)
{
	switch (error) {
	case nothing_written:
		return "nada foi escrito";
	case EISDIR:
		return "eh um diretorio";
	case ENOSPC:
		return "nao ha espaco no disco";
	case EBADF:
		return "nao esta aberta";
	case EPIPE:
		return "o leitor fechou o pipe";
	case EIO:
		return "erro de entrada e saida";
	case EFBIG:
		return "arquivo grande demais";
	case EACCES:
	case EPERM:
		return "sem permissao";
	default:
		std::snprintf(number, size, "erro %d", error);
		return number;
	}
}

// "subset: " and what failed, then its cause after a colon.
void report_failure(const Sink &err, const char *what, int error)
{
	char number[24];
	char line[128];
	std::snprintf(line, sizeof line, "subset: %s: %s\n", what,
	              cause(error, number, sizeof number));
	report(err, line);
}

// Once one value cannot be read, no later value is read either.
struct Input {
	Reader reader;
	int position; // 1-based number of the value being read
	ReadStatus status;
};

void report_read_failure(const Input &input, const Sink &err)
{
	const char *format = nullptr;
	switch (input.status) {
	case ReadStatus::ok:
		return;
	case ReadStatus::input_ended:
		format = "subset: entrada terminou antes do valor %d de %d\n";
		break;
	case ReadStatus::not_integer:
		format = "subset: valor %d de %d nao eh um inteiro\n";
		break;
	case ReadStatus::out_of_range:
		format =
			"subset: valor %d de %d fora do intervalo de 32 bits\n";
		break;
	case ReadStatus::read_error:
		report_failure(err, "erro ao ler a entrada padrao",
		               input.reader.error);
		return;
	}
	char line[64];
	std::snprintf(line, sizeof line, format, input.position, total_values);
	report(err, line);
}

// Says why reading stopped as soon as it stops, before any verdict that
// is written without the value: on a terminal, where both streams meet,
// the line that says the answers mean nothing comes before them.
void read_values(Input *input, int *values, int count, const Sink &err)
{
	if (input->status != ReadStatus::ok)
		return;
	input->position +=
		read_ints(&input->reader, values, count, &input->status);
	if (input->status != ReadStatus::ok)
		report_read_failure(*input, err);
}

// Returns 0, or the error number of the write that failed.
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
	char line[160];
	int size = std::snprintf(line, sizeof line,
	                         "Digite os %d valores: ", total_values);
	int number = 1;
	for (const Pair &pair : pairs) {
		size += std::snprintf(line + size, sizeof line - size,
		                      "%s%d de A e %d de B do par %d",
		                      number > 1 ? ", depois " : "", pair.nA,
		                      pair.nB, number);
		++number;
	}
	size += std::snprintf(line + size, sizeof line - size, ".\n");
	write_all(out, line, size);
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
	int write_error = 0;
	for (const Pair &pair : pairs) {
		read_values(&input, A, pair.nA, err);
		read_values(&input, B, pair.nB, err);
		if (write_error == 0)
			write_error =
				write_verdict(out, sub(A, pair.nA, B, pair.nB));
	}
	// The next reader of a file would start in the wrong place.
	const int give_back_error = -give_back_unused(&input.reader);
	if (give_back_error != 0)
		report_failure(err, "erro ao reposicionar a entrada padrao",
		               give_back_error);
	if (write_error != 0)
		report_failure(err, "erro ao escrever na saida padrao",
		               write_error);
	const bool failed = input.status != ReadStatus::ok ||
	                    give_back_error != 0 || write_error != 0;
	return failed ? 1 : 0;
}
