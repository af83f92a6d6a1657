#ifndef SUBSET_TESTS_MEMORY_INPUT_H
#define SUBSET_TESTS_MEMORY_INPUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "reader.h"

// Bytes in memory as the reader's source, handed out in pieces: each read
// returns at most the next of piece_sizes, taken in turn and round again (a
// size of 0, or none at all, puts no bound but the reader's). Once all are
// handed out, a read returns 0, or -1 with fail_at_end, as when a terminal
// hangs up.
struct MemoryInput {
	std::string_view bytes = {};
	std::span<const std::uint8_t> piece_sizes = {};
	bool fail_at_end = false;
	std::size_t position = 0; // bytes handed out and not given back
	int reads = 0;

	// What a reader after the program would start with.
	[[nodiscard]] std::string_view rest() const
	{
		return bytes.substr(position);
	}
};

inline int read_memory_input(void *state, char *buffer, int size)
{
	auto *m = static_cast<MemoryInput *>(state);
	const std::size_t left = m->bytes.size() - m->position;
	if (left == 0)
		return m->fail_at_end ? -1 : 0;
	std::size_t n = std::min(left, static_cast<std::size_t>(size));
	if (!m->piece_sizes.empty()) {
		const std::uint8_t piece =
			m->piece_sizes[static_cast<std::size_t>(m->reads) %
		                       m->piece_sizes.size()];
		if (piece != 0)
			n = std::min<std::size_t>(n, piece);
	}
	std::memcpy(buffer, m->bytes.data() + m->position, n);
	m->position += n;
	++m->reads;
	return static_cast<int>(n);
}

inline void give_back_to_memory_input(void *state, int count)
{
	static_cast<MemoryInput *>(state)->position -=
		static_cast<std::size_t>(count);
}

inline Source memory_source(MemoryInput *m)
{
	return {read_memory_input, give_back_to_memory_input, m};
}

#endif
