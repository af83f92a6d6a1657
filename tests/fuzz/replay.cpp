// Feeds each file named on the command line to the fuzz target once, as
// libFuzzer would, for builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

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
		std::vector<std::uint8_t> data;
		for (int c; (c = std::getc(f)) != EOF;)
			data.push_back(static_cast<std::uint8_t>(c));
		const bool failed = std::ferror(f) != 0;
		std::fclose(f);
		if (failed) {
			std::fprintf(stderr, "replay: cannot read %s\n",
			             argv[i]);
			return 1;
		}
		LLVMFuzzerTestOneInput(data.data(), data.size());
	}
	std::printf("replayed %d inputs\n", argc - 1);
	return 0;
}
