// SPDX-License-Identifier: MIT
#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>

#include "diagnostics.h"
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

// The text layer's state, and the reader of the values over it.
struct Reading {
	Text text;
	Reader reader;
};

// Returns 0, or the failure of the write that failed.
int write_verdict(const Sink &out, int is_subset)
{
	static constexpr char yes[] = "\nA eh subconjunto de B\n";
	static constexpr char no[] = "\nA nao eh subconjunto de B\n";
	return is_subset != 0 ? write_all(out, yes, sizeof yes - 1)
	                      : write_all(out, no, sizeof no - 1);
}

// Reads each pair into A and B and writes its verdict. Returns 0, or the
// failure of the write that failed: once a verdict cannot be written, none
// after it is, so that a reader of standard output sees the verdicts in
// their order or a part of them, never a line in another's place.
int answer_pairs(Reading *reading, int *A, int *B, const Sink &out,
                 const Sink &err)
{
	int write_error = 0;
	bool answering = true;
	for (const Pair &pair : pairs) {
		const auto answers_left =
			static_cast<int>(std::end(pairs) - &pair);
		Reader *reader = &reading->reader;
		const bool was_reading = reader->status == ReadStatus::ok;
		if (read_ints(reader, A, pair.nA))
			read_ints(reader, B, pair.nB);
		// Said as soon as reading stops, before any verdict written
		// without the value. Those are written for a program that
		// reads two lines; at a terminal, where none does and a person
		// would take them for answers, they are not.
		if (was_reading && reader->status != ReadStatus::ok) {
			answering =
				write_error == 0 && !out.at_terminal(out.state);
			report_read_failure(err, *reader, total_values,
			                    answering ? answers_left : 0);
		}
		if (answering && write_error == 0)
			write_error =
				write_verdict(out, sub(A, pair.nA, B, pair.nB));
	}
	return write_error;
}

} // namespace

void write_hint(const Sink &out)
{
	Line line{{}, 0};
	add(&line, "Digite os ");
	add(&line, number(total_values).text);
	add(&line, " valores: ");
	int n = 1;
	for (const Pair &pair : pairs) {
		if (n > 1)
			add(&line, ", depois ");
		add(&line, number(pair.nA).text);
		add(&line, " de A e ");
		add(&line, number(pair.nB).text);
		add(&line, " de B do par ");
		add(&line, number(n).text);
		++n;
	}
	add(&line, ".");
	write_line(out, &line);
}

void ask_for_enter(const Sink &out)
{
	static constexpr char ask[] = "\nTecle Enter para fechar a janela.\n";
	write_all(out, ask, sizeof ask - 1);
}

int *allocate_sequences()
{
	return static_cast<int *>(
		std::calloc(capacity_A + capacity_B, sizeof(int)));
}

int run(const Source &in, bool ends_at_ctrl_z, const Sink &out, const Sink &err,
        int *sequences)
{
	if (sequences == nullptr) {
		complain(err, {"memoria insuficiente"});
		return 1;
	}
	// The text layer's buffers are written before they are read.
	Reading reading;
	reading.reader =
		make_reader(text_source(&reading.text, in, ends_at_ctrl_z));
	const int write_error = answer_pairs(&reading, sequences,
	                                     sequences + capacity_A, out, err);
	// Else the next reader of a file would start in the wrong place.
	const ReadStatus status = reading.reader.status;
	const bool mistaken = status == ReadStatus::not_integer ||
	                      status == ReadStatus::out_of_range;
	const int finish_error = finish_reading(&reading.reader, mistaken);
	if (finish_error != 0)
		report_failure(err, "erro ao reposicionar a entrada padrao",
		               finish_error);
	if (write_error != 0)
		report_failure(err, "erro ao escrever na saida padrao",
		               write_error);
	const bool failed = status != ReadStatus::ok || finish_error != 0 ||
	                    write_error != 0;
	return failed ? 1 : 0;
}
