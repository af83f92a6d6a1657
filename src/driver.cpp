#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "sub.h"

namespace {

// No signal handler is installed, so no write is cut short by a signal.
int write_some(int fd, const char *bytes, int size)
{
#ifdef _WIN32
	// In text mode, as the platform's console programs write: each line
	// ends in CRLF.
	return _write(fd, bytes, static_cast<unsigned>(size));
#else
	return static_cast<int>(
		write(fd, bytes, static_cast<std::size_t>(size)));
#endif
}

bool write_all(int fd, const char *bytes, int size)
{
	while (size > 0) {
		const int n = write_some(fd, bytes, size);
		if (n <= 0)
			return false;
		bytes += n;
		size -= n;
	}
	return true;
}

// A failed write of a diagnostic has nowhere to be reported.
void report(int err, const char *line)
{
	write_all(err, line, static_cast<int>(std::strlen(line)));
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

void report_read_failure(const Input &input, int err)
{
	const char *format = nullptr;
	switch (input.status) {
	case ReadStatus::ok:
		return;
	case ReadStatus::input_ended:
		format = "subset: entrada terminou antes do valor %d de 18\n";
		break;
	case ReadStatus::not_integer:
		format = "subset: valor %d de 18 nao eh um inteiro\n";
		break;
	case ReadStatus::out_of_range:
		format =
			"subset: valor %d de 18 fora do intervalo de 32 bits\n";
		break;
	case ReadStatus::read_error:
		report(err, "subset: erro ao ler a entrada padrao\n");
		return;
	}
	char line[64];
	std::snprintf(line, sizeof line, format, input.position);
	report(err, line);
}

// Straight to the descriptor, so that in a terminal the verdict shows before
// the next value is asked for.
bool write_verdict(int out, int is_subset)
{
	static constexpr char yes[] = "\nA eh subconjunto de B\n";
	static constexpr char no[] = "\nA nao eh subconjunto de B\n";
	return is_subset != 0 ? write_all(out, yes, sizeof yes - 1)
	                      : write_all(out, no, sizeof no - 1);
}

} // namespace

int run(const Source &in, int out, int err)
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
		report(err, "subset: memoria insuficiente\n");
		return 1;
	}

	// Large reads cost little per byte; 64 KiB sits well on any stack.
	char buffer[1 << 16];
	Input input = {make_reader(in, buffer, sizeof buffer), 1,
	               ReadStatus::ok};
	bool written = true;
	for (const Pair &pair : pairs) {
		read_values(&input, A, pair.nA);
		read_values(&input, B, pair.nB);
		written = write_verdict(out, sub(A, pair.nA, B, pair.nB)) &&
		          written;
	}
	give_back_unused(&input.reader);
	std::free(A);
	std::free(B);

	report_read_failure(input, err);
	if (!written)
		report(err, "subset: erro ao escrever na saida padrao\n");
	return input.status == ReadStatus::ok && written ? 0 : 1;
}
