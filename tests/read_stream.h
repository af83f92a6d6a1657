#ifndef SUBSET_TESTS_READ_STREAM_H
#define SUBSET_TESTS_READ_STREAM_H

#include <cstdio>
#include <string>

// Everything the stream holds, from its start.
inline std::string read_stream(std::FILE *f)
{
	std::string s;
	std::rewind(f);
	for (int c; (c = std::getc(f)) != EOF;)
		s += static_cast<char>(c);
	return s;
}

#endif
