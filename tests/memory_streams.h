// SPDX-License-Identifier: MIT
#ifndef SUBSET_TESTS_MEMORY_STREAMS_H
#define SUBSET_TESTS_MEMORY_STREAMS_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "streams.h"

// Piece sizes that hand out no bytes: the read returns 0, as a terminal
// does at a Ctrl-D, or fails, with EIO.
constexpr std::uint8_t ends_here = 0xFF;
constexpr std::uint8_t fails_here = 0xFE;

// What a failing read or write of memory returns: minus EIO.
constexpr int memory_failure = -EIO;

// Bytes in memory as the reader's source, handed out in pieces. Each read
// takes the next of piece_sizes, in turn and round again: a size bounds the
// piece (0 or none at all: the rest of the bytes), or is one of the two
// above. Once all bytes are handed out, a read returns 0, or
// memory_failure with fail_at_end, as when a terminal hangs up. Each piece
// is a heap allocation of its own size, so that AddressSanitizer stops a
// look past its end; or, with one_buffer, each is laid at the start of one
// buffer as long as all the bytes, as the program reads into its own, so
// that past a piece lie the bytes of an earlier, longer one, and a look
// there gives a wrong answer in every build. Handing bytes back fails with
// finish_failure, where that is not 0.
struct MemoryInput {
	std::string_view bytes = {};
	std::span<const std::uint8_t> piece_sizes = {};
	bool fail_at_end = false;
	// Where the platform that the input stands for ends text at a Ctrl-Z.
	bool ends_at_ctrl_z = false;
	// Whether a terminal would have discarded what was typed after.
	bool typed_discarded = false;
	bool one_buffer = false;
	int finish_failure = 0;
	std::size_t position = 0; // bytes handed out and not given back
	int reads = 0;
	// Reads asked for once every byte was handed out: where the input
	// is held open, as a terminal is, each would wait.
	int reads_at_end = 0;
	std::unique_ptr<char[]> piece = {};

	// What a reader after the program would start with.
	[[nodiscard]] std::string_view rest() const
	{
		return bytes.substr(position);
	}
};

inline int read_memory_input(void *state, const char **piece)
{
	auto *m = static_cast<MemoryInput *>(state);
	const std::size_t left = m->bytes.size() - m->position;
	if (left == 0) {
		++m->reads_at_end;
		return m->fail_at_end ? memory_failure : 0;
	}
	const auto turn = static_cast<std::size_t>(m->reads++);
	std::size_t n = left;
	if (!m->piece_sizes.empty()) {
		const std::uint8_t size =
			m->piece_sizes[turn % m->piece_sizes.size()];
		if (size == ends_here)
			return 0;
		if (size == fails_here)
			return memory_failure;
		if (size != 0)
			n = std::min<std::size_t>(n, size);
	}
	if (!m->one_buffer || !m->piece)
		m->piece = std::make_unique<char[]>(
			m->one_buffer ? m->bytes.size() : n);
	std::memcpy(m->piece.get(), m->bytes.data() + m->position, n);
	m->position += n;
	*piece = m->piece.get();
	return static_cast<int>(n);
}

inline int finish_memory_input(void *state, int unused, bool mistaken)
{
	auto *m = static_cast<MemoryInput *>(state);
	m->typed_discarded = mistaken;
	if (m->finish_failure != 0 && unused > 0)
		return m->finish_failure;
	m->position -= static_cast<std::size_t>(unused);
	return 0;
}

inline Source memory_source(MemoryInput *m)
{
	return {read_memory_input, finish_memory_input, nullptr, nullptr, m};
}

// What the program writes, kept in memory. Each write is bounded by the
// next of limits, in turn, and then by nothing: a limit of n takes at most
// n bytes, and a negative one fails the write, returning it (minus an
// error number).
struct MemoryOutput {
	std::span<const int> limits = {};
	std::string written = {};
	int writes = 0;
	bool terminal = false; // what it stands for is read by a person
};

inline int write_memory_output(void *state, const char *bytes, int size)
{
	auto *m = static_cast<MemoryOutput *>(state);
	const auto call = static_cast<std::size_t>(m->writes++);
	int n = size;
	if (call < m->limits.size()) {
		if (m->limits[call] < 0)
			return m->limits[call];
		n = std::min(n, m->limits[call]);
	}
	m->written.append(bytes, static_cast<std::size_t>(n));
	return n;
}

inline bool memory_output_at_terminal(void *state)
{
	return static_cast<const MemoryOutput *>(state)->terminal;
}

inline Sink memory_sink(MemoryOutput *m)
{
	return {write_memory_output, memory_output_at_terminal, m};
}

// The program keeps the room for its sequences to the end; a test that runs
// the driver many times gives it back after each.
struct FreeSequences {
	void operator()(int *sequences) const
	{
		std::free(sequences);
	}
};
using Sequences = std::unique_ptr<int, FreeSequences>;

#endif
