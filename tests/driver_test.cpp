#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "driver.h"
#include "read_stream.h"

// The test links with --wrap=calloc, so the driver's calls come here.
namespace {
int callocs_that_succeed = -1; // below zero: all of them
}

// The names are the linker's.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void *__real_calloc(std::size_t count, std::size_t size);

extern "C" void *__wrap_calloc(std::size_t count, std::size_t size)
{
	if (callocs_that_succeed == 0)
		return nullptr;
	if (callocs_that_succeed > 0)
		--callocs_that_succeed;
	return __real_calloc(count, size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

struct Result {
	int status;
	bool input_read;
	std::string out;
	std::string err;
};

Result run_on(const char *input, int callocs)
{
	std::FILE *in = std::tmpfile();
	std::FILE *out = std::tmpfile();
	std::FILE *err = std::tmpfile();
	if (in == nullptr || out == nullptr || err == nullptr)
		std::abort();
	std::fputs(input, in);
	std::rewind(in);

	callocs_that_succeed = callocs;
	const int status = run(in, out, err);
	callocs_that_succeed = -1;

	Result r{status, std::ftell(in) != 0, read_stream(out),
	         read_stream(err)};
	std::fclose(in);
	std::fclose(out);
	std::fclose(err);
	return r;
}

const char worked_example[] = "1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n";

TEST(Driver, RunsWhenMemoryIsThere)
{
	const Result r = run_on(worked_example, -1);
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out,
	          "\nA eh subconjunto de B\n\nA nao eh subconjunto de B\n");
	EXPECT_EQ(r.err, "");
}

TEST(Driver, StopsBeforeReadingWhenABufferCannotBeHad)
{
	for (int callocs : {0, 1}) {
		SCOPED_TRACE(callocs);
		const Result r = run_on(worked_example, callocs);
		EXPECT_EQ(r.status, 1);
		EXPECT_FALSE(r.input_read);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "subset: memoria insuficiente\n");
	}
}

} // namespace
