// The whole driver on the input as standard input. What it writes and the
// status it returns must be what a reading of the same bytes made here,
// apart from the program's reader, calls for.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver.h"
#include "oracle.h"
#include "read_stream.h"

namespace {

enum class Outcome {
	ok,
	ended,
	not_integer,
	out_of_range
};

// White space is skipped only before a value, so "1-2" is 1 and then -2.
Outcome next_value(std::string_view *rest, int *value)
{
	const std::size_t start = rest->find_first_not_of(" \t\n\v\f\r");
	if (start == std::string_view::npos)
		return Outcome::ended;
	rest->remove_prefix(start);
	// from_chars takes a minus sign but not a plus sign.
	if ((*rest)[0] == '+') {
		if (rest->size() < 2 || (*rest)[1] < '0' || (*rest)[1] > '9')
			return Outcome::not_integer;
		rest->remove_prefix(1);
	}
	const auto [end, error] = std::from_chars(
		rest->data(), rest->data() + rest->size(), *value);
	if (error == std::errc::invalid_argument)
		return Outcome::not_integer;
	if (error == std::errc::result_out_of_range)
		return Outcome::out_of_range;
	rest->remove_prefix(static_cast<std::size_t>(end - rest->data()));
	return Outcome::ok;
}

struct Expected {
	std::string out;
	std::string err;
	int status;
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
	}
	return "";
}

Expected expect(std::string_view input)
{
	int A[4] = {};
	int B[6] = {};
	int position = 1;
	Outcome outcome = Outcome::ok;
	auto read = [&](int *values, int count) {
		for (int i = 0; i < count && outcome == Outcome::ok; ++i) {
			int value = 0;
			outcome = next_value(&input, &value);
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
	return e;
}

// Memory streams where the C library has them, as they are much faster;
// temporary files elsewhere.
#ifdef _WIN32
std::FILE *open_input(const std::uint8_t *data, std::size_t size)
{
	std::FILE *f = std::tmpfile();
	if (f == nullptr || std::fwrite(data, 1, size, f) != size)
		std::abort();
	std::rewind(f);
	return f;
}

struct Capture {
	std::FILE *stream = std::tmpfile();
};

std::string close_capture(Capture *capture)
{
	std::string s = read_stream(capture->stream);
	std::fclose(capture->stream);
	return s;
}
#else
std::FILE *open_input(const std::uint8_t *data, std::size_t size)
{
	// An empty input may come as a null pointer, which fmemopen refuses.
	static std::uint8_t empty[1];
	std::uint8_t *buffer =
		size == 0 ? empty : const_cast<std::uint8_t *>(data);
	return fmemopen(buffer, size, "rb");
}

struct Capture {
	char *buffer = nullptr;
	std::size_t size = 0;
	std::FILE *stream = open_memstream(&buffer, &size);
};

std::string close_capture(Capture *capture)
{
	std::fclose(capture->stream);
	std::string s(capture->buffer, capture->size);
	std::free(capture->buffer);
	return s;
}
#endif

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
	const std::string_view input(reinterpret_cast<const char *>(data),
	                             size);
	const Expected expected = expect(input);

	std::FILE *in = open_input(data, size);
	Capture out;
	Capture err;
	if (in == nullptr || out.stream == nullptr || err.stream == nullptr)
		std::abort();
	const int status = run(in, out.stream, err.stream);
	std::fclose(in);

	check("standard output", close_capture(&out), expected.out);
	check("standard error", close_capture(&err), expected.err);
	check("status", std::to_string(status),
	      std::to_string(expected.status));
	return 0;
}
