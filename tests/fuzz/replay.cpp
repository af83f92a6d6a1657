// Feeds each file named on the command line to the fuzz target once, as
// libFuzzer would, for builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "read_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size);

int main(int argc, char **argv)
{
	if (argc < 2) {
		std::fputs("usage: replay FILE...\n", stderr);
		return 2;
	}
	for (int i = 1; i < argc; ++i) {
		std::FILE *f = std::fopen(argv[i], "rb");
		if (f == nullptr) {
			std::fprintf(stderr, "replay: cannot open %s\n",
			             argv[i]);
			return 1;
		}
		const std::string data = read_stream(f);
		const bool failed = std::ferror(f) != 0;
		std::fclose(f);
		if (failed) {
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
