// SPDX-License-Identifier: MIT
#include "platform.h"

#include <cerrno>
#include <cstddef>

#include "read_size.h"

#ifdef _WIN32
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Static rather than on the stack, which may be small, and aligned to a
// page, as a descriptor opened for direct I/O needs.
struct StandardInput {
	alignas(4096) char buffer[read_size];
	// Direct I/O was turned off to read at an offset that is not a
	// multiple of the device's block, and is to be turned on again.
	bool direct_io_to_restore;
	// The last byte read was no line end: at a terminal, what was typed
	// and ended with a Ctrl-D leaves the cursor on its line.
	bool line_open;
};

// Static, and the platform's alone: the error stream asks it too.
StandardInput input;

#ifdef _WIN32
constexpr int input_descriptor = 0;
constexpr int output_descriptor = 1;
constexpr int error_descriptor = 2;

// Standard input is read in binary mode, for text mode would break UTF-16
// text (a 0x1A byte in a character would end it); a Ctrl-Z still ends text
// in a one-byte encoding, as in text mode, and a CR is white space. Standard
// output and standard error stay in text mode, as everywhere on Windows:
// each line written ends in CRLF.
constexpr bool ends_at_ctrl_z = true;

// msvcrt says EINVAL for most failures of the system, whose own error still
// tells what happened. A directory and a closed descriptor both fail as an
// invalid function there.
int failure()
{
	if (errno != EINVAL)
		return errno;
	switch (_doserrno) {
	case ERROR_INVALID_FUNCTION:
	case ERROR_INVALID_HANDLE:
		return EBADF;
	case ERROR_BROKEN_PIPE:
	case ERROR_NO_DATA:
	case ERROR_PIPE_NOT_CONNECTED:
		return EPIPE;
	case ERROR_DISK_FULL:
	case ERROR_HANDLE_DISK_FULL:
		return ENOSPC;
	default:
		return EINVAL;
	}
}

int read_standard_input(void *state, const char **piece)
{
	auto *in = static_cast<StandardInput *>(state);
	*piece = in->buffer;
	const int n = _read(input_descriptor, in->buffer, read_size);
	if (n > 0)
		in->line_open = in->buffer[n - 1] != '\n';
	return n >= 0 ? n : -failure();
}

int write_descriptor(int fd, const char *bytes, int size)
{
	const int n = _write(fd, bytes, static_cast<unsigned>(size));
	return n >= 0 ? n : -failure();
}

void prepare_standard_input()
{
	_setmode(input_descriptor, _O_BINARY);
}

HANDLE handle_of(int fd)
{
	return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console(int fd)
{
	DWORD mode = 0;
	return GetConsoleMode(handle_of(fd), &mode) != 0;
}

bool is_terminal(int fd)
{
	return is_console(fd);
}

// As elsewhere, what was read past the last byte used goes back where
// standard input is a file on disk, so that the next command on it starts
// there; a pipe and the console cannot seek. Whether the console's input
// could be discarded changes nothing that the program says.
int finish_standard_input(void * /*state*/, int unused, bool mistaken)
{
	if (mistaken && is_console(input_descriptor))
		FlushConsoleInputBuffer(handle_of(input_descriptor));
	if (unused > 0 &&
	    GetFileType(handle_of(input_descriptor)) == FILE_TYPE_DISK &&
	    _lseeki64(input_descriptor, -unused, SEEK_CUR) < 0)
		return -failure();
	return 0;
}
#else
constexpr int input_descriptor = STDIN_FILENO;
constexpr int output_descriptor = STDOUT_FILENO;
constexpr int error_descriptor = STDERR_FILENO;
constexpr bool ends_at_ctrl_z = false;

// No signal handler is installed, yet Linux ends some blocking calls with
// EINTR when the process is stopped and continued (a socket with a
// timeout, say, read by a program under job control or a tracer), and a
// parent may leave a descriptor non-blocking, as some runtimes do. Either
// way the call is made again, as if it had blocked all along: a
// non-blocking descriptor once it is ready.
bool worth_another_try(int fd, short events, int error)
{
	if (error == EINTR)
		return true;
	if (error != EAGAIN && error != EWOULDBLOCK)
		return false;
	pollfd ready = {fd, events, 0};
	return poll(&ready, 1, -1) == 1 || errno == EINTR;
}

// A descriptor opened for direct I/O reads only at offsets that are a
// multiple of its device's block, and the program starts wherever it is
// handed its input: there it reads without direct I/O, and turns it on
// again when it is done.
bool leave_direct_io(StandardInput *in)
{
#ifdef O_DIRECT
	const int flags = fcntl(input_descriptor, F_GETFL);
	if (flags < 0 || (flags & O_DIRECT) == 0 ||
	    fcntl(input_descriptor, F_SETFL, flags & ~O_DIRECT) != 0)
		return false;
	in->direct_io_to_restore = true;
	return true;
#else
	static_cast<void>(in);
	return false;
#endif
}

void restore_direct_io(const StandardInput &in)
{
#ifdef O_DIRECT
	if (!in.direct_io_to_restore)
		return;
	const int flags = fcntl(input_descriptor, F_GETFL);
	if (flags >= 0)
		fcntl(input_descriptor, F_SETFL, flags | O_DIRECT);
#else
	static_cast<void>(in);
#endif
}

int read_standard_input(void *state, const char **piece)
{
	auto *in = static_cast<StandardInput *>(state);
	*piece = in->buffer;
	for (;;) {
		const ssize_t n = read(input_descriptor, in->buffer, read_size);
		if (n > 0)
			in->line_open = in->buffer[n - 1] != '\n';
		if (n >= 0)
			return static_cast<int>(n);
		const int error = errno;
		if (error == EINVAL && leave_direct_io(in))
			continue;
		if (!worth_another_try(input_descriptor, POLLIN, error))
			return -error;
	}
}

bool is_terminal(int fd)
{
	return isatty(fd) != 0;
}

int write_descriptor(int fd, const char *bytes, int size)
{
	for (;;) {
		const ssize_t n =
			write(fd, bytes, static_cast<std::size_t>(size));
		if (n >= 0)
			return static_cast<int>(n);
		const int error = errno;
		if (!worth_another_try(fd, POLLOUT, error))
			return -error;
	}
}

void prepare_standard_input()
{
}

// A pipe, a terminal or a socket cannot seek, and so takes nothing back;
// any other failure leaves the next reader in the wrong place. tcflush
// fails where standard input is no terminal, which is then left as it is,
// and whether it worked changes nothing that the program says.
int finish_standard_input(void *state, int unused, bool mistaken)
{
	if (mistaken)
		tcflush(input_descriptor, TCIFLUSH);
	int result = 0;
	if (unused > 0 &&
	    lseek(input_descriptor, -static_cast<off_t>(unused), SEEK_CUR) <
	            0 &&
	    errno != ESPIPE)
		result = -errno;
	restore_direct_io(*static_cast<const StandardInput *>(state));
	return result;
}
#endif

// Every line that the program writes ends with its line end, and every
// answer starts with one: at a terminal, the line that typing left open is
// closed by any of them.
int write_standard_output(void *state, const char *bytes, int size)
{
	auto *in = static_cast<StandardInput *>(state);
	const int n = write_descriptor(output_descriptor, bytes, size);
	if (in->line_open && is_terminal(output_descriptor))
		in->line_open = false;
	return n;
}

// A diagnostic never runs on from what was typed: where that left the
// line open, it starts on a line of its own.
int write_standard_error(void *state, const char *bytes, int size)
{
	auto *in = static_cast<StandardInput *>(state);
	if (in->line_open && is_terminal(input_descriptor) &&
	    is_terminal(error_descriptor))
		write_descriptor(error_descriptor, "\n", 1);
	in->line_open = false;
	return write_descriptor(error_descriptor, bytes, size);
}

bool output_at_terminal(void * /*state*/)
{
	return is_terminal(output_descriptor);
}

bool error_at_terminal(void * /*state*/)
{
	return is_terminal(error_descriptor);
}

} // namespace

#ifdef _WIN32
bool alone_in_console()
{
	// The count of processes that share the console comes back even when
	// the list is too short to hold them all.
	DWORD processes[2];
	return is_console(input_descriptor) && is_console(output_descriptor) &&
	       GetConsoleProcessList(processes, 2) == 1;
}

void wait_for_enter()
{
	// The console itself, for a Ctrl-Z may have ended standard input.
	HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
	                             FILE_SHARE_READ | FILE_SHARE_WRITE,
	                             nullptr, OPEN_EXISTING, 0, nullptr);
	if (console == INVALID_HANDLE_VALUE)
		return;
	// What waits there was typed before the question (a second Enter
	// after the values, the end of a paste), and answers nothing.
	FlushConsoleInputBuffer(console);
	char c = 0;
	DWORD n = 0;
	while (ReadFile(console, &c, 1, &n, nullptr) != 0 && n == 1 &&
	       c != '\n')
		;
	CloseHandle(console);
}
#else
bool alone_in_console()
{
	return false;
}

void wait_for_enter()
{
}
#endif

Source standard_input()
{
	prepare_standard_input();
	return {read_standard_input, finish_standard_input, nullptr, nullptr,
	        &input};
}

bool standard_input_at_terminal()
{
	return is_terminal(input_descriptor);
}

bool ctrl_z_ends_text()
{
	return ends_at_ctrl_z;
}

Sink standard_output()
{
	return {write_standard_output, output_at_terminal, &input};
}

Sink standard_error()
{
	return {write_standard_error, error_at_terminal, &input};
}
