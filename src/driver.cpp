#include "driver.h"

#include <climits>
#include <cstdlib>

#include "sub.h"

namespace {

enum class ReadStatus {
	ok,
	input_ended,
	not_integer,
	out_of_range,
	read_error
};

// Once one value cannot be read, no later value is read either.
struct Input {
	std::FILE *stream;
	int position; // 1-based number of the value being read
	ReadStatus status;
};

bool is_space(int c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	       c == '\r';
}

bool is_digit(int c)
{
	return c >= '0' && c <= '9';
}

// Reads what " %d" reads, but refuses a value outside the range of int
// instead of leaving the result undefined.
ReadStatus read_int(std::FILE *stream, int *value)
{
	int c = std::getc(stream);
	while (is_space(c))
		c = std::getc(stream);
	if (c == EOF)
		return std::ferror(stream) != 0 ? ReadStatus::read_error
		                                : ReadStatus::input_ended;

	const bool negative = c == '-';
	if (c == '-' || c == '+')
		c = std::getc(stream);
	if (!is_digit(c))
		return std::ferror(stream) != 0 ? ReadStatus::read_error
		                                : ReadStatus::not_integer;

	// Past the limit the magnitude stops growing, so it cannot overflow
	// however many digits follow.
	const long long limit =
		negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
	long long magnitude = 0;
	for (; is_digit(c); c = std::getc(stream))
		if (magnitude <= limit)
			magnitude = magnitude * 10 + (c - '0');
	if (std::ferror(stream) != 0)
		return ReadStatus::read_error;
	// The character that ended the number belongs to whatever comes next.
	std::ungetc(c, stream);
	if (magnitude > limit)
		return ReadStatus::out_of_range;

	*value = static_cast<int>(negative ? -magnitude : magnitude);
	return ReadStatus::ok;
}

void read_values(Input *input, int *values, int count)
{
	for (int i = 0; i < count && input->status == ReadStatus::ok; ++i) {
		input->status = read_int(input->stream, &values[i]);
		if (input->status == ReadStatus::ok)
			++input->position;
	}
}

void report_read_failure(const Input &input, std::FILE *err)
{
	const int n = input.position;
	switch (input.status) {
	case ReadStatus::ok:
		break;
	case ReadStatus::input_ended:
		std::fprintf(
			err,
			"subset: entrada terminou antes do valor %d de 18\n",
			n);
		break;
	case ReadStatus::not_integer:
		std::fprintf(err, "subset: valor %d de 18 nao eh um inteiro\n",
		             n);
		break;
	case ReadStatus::out_of_range:
		std::fprintf(
			err,
			"subset: valor %d de 18 fora do intervalo de 32 bits\n",
			n);
		break;
	case ReadStatus::read_error:
		std::fputs("subset: erro ao ler a entrada padrao\n", err);
		break;
	}
}

// Flushed at once, so that in a terminal the verdict shows before the next
// value is asked for. A failure stays in the stream's error flag.
void write_verdict(std::FILE *out, int is_subset)
{
	const char *message = is_subset != 0 ? "A eh subconjunto de B"
	                                     : "A nao eh subconjunto de B";
	std::fprintf(out, "\n%s\n", message);
	std::fflush(out);
}

} // namespace

int run(std::FILE *in, std::FILE *out, std::FILE *err)
{
	struct Pair {
		int nA;
		int nB;
	};
	constexpr Pair pairs[] = {{3, 6}, {4, 5}};
	constexpr int capacity_A = 4;
	constexpr int capacity_B = 6;

	// Zeroed, so that a value that was never read is 0 rather than
	// whatever the heap held.
	int *A = static_cast<int *>(std::calloc(capacity_A, sizeof *A));
	int *B = static_cast<int *>(std::calloc(capacity_B, sizeof *B));
	if (A == nullptr || B == nullptr) {
		std::free(A);
		std::free(B);
		std::fputs("subset: memoria insuficiente\n", err);
		return 1;
	}

	Input input = {in, 1, ReadStatus::ok};
	for (const Pair &pair : pairs) {
		read_values(&input, A, pair.nA);
		read_values(&input, B, pair.nB);
		write_verdict(out, sub(A, pair.nA, B, pair.nB));
	}
	std::free(A);
	std::free(B);

	// The error flag as well: some C libraries report a failed write only
	// there, not through fprintf's or fflush's result.
	const bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
	report_read_failure(input, err);
	if (!written)
		std::fputs("subset: erro ao escrever na saida padrao\n", err);
	return input.status == ReadStatus::ok && written ? 0 : 1;
}
