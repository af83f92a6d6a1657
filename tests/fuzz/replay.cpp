// SPDX-License-Identifier: MIT
// Feeds each file named on the command line to the fuzz target once, as
// libFuzzer would, for builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size);

namespace {

bool read_file(const char *path, std::string *data)
{
	std::FILE *f = std::fopen(path, "rb");
	if (f == nullptr)
		return false;
	char buffer[4096];
	std::size_t n = 0;
	while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
		data->append(buffer, n);
	const bool failed = std::ferror(f) != 0;
	std::fclose(f);
	return !failed;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc < 2) {
		std::fputs("usage: replay FILE...\n", stderr);
		return 2;
	}
	for (int i = 1; i < argc; ++i) {
		std::string data;
		if (!read_file(argv[i], &data)) {
			std::fprintf(stderr, "replay: cannot read %s\n",
			             argv[i]);
			return 1;
		}
		LLVMFuzzerTestOneInput(
			reinterpret_cast<const std::uint8_t *>(data.data()),
			data.size());
	}
	std::printf("replayed %d inputs\n", argc - 1);
	return 0;
}
