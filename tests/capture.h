#ifndef SUBSET_TESTS_CAPTURE_H
#define SUBSET_TESTS_CAPTURE_H

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

// What the program writes to a descriptor, caught in a pipe. The program
// writes a few lines at most, far less than a pipe holds, so a writer never
// waits for a reader.
struct Capture {
	int read_end;
	int write_end;
};

inline Capture open_capture()
{
	int fds[2];
#ifdef _WIN32
	const int status = _pipe(fds, 1 << 16, _O_BINARY);
#else
	const int status = pipe(fds);
#endif
	if (status != 0)
		std::abort();
	return {fds[0], fds[1]};
}

// Everything written, once the writing end is closed.
inline std::string close_capture(Capture c)
{
	close(c.write_end);
	std::string s;
	char buffer[4096];
	for (int n; (n = static_cast<int>(
			     read(c.read_end, buffer, sizeof buffer))) > 0;)
		s.append(buffer, static_cast<std::size_t>(n));
	close(c.read_end);
	return s;
}

#endif
