// SPDX-License-Identifier: MIT
#ifndef SUBSET_PIECES_H
#define SUBSET_PIECES_H

// The raw bytes under the text layer, as the source hands them out in
// pieces: the bytes of the last piece not used yet, and before them those
// that had to outlive their piece, kept in a buffer of their own (a start
// that may still become a byte order mark, a UTF-16 character that a piece
// cut); whether more may come, and why not. Every byte is looked at through
// here, whichever piece holds it.

#include <cstddef>
#include <string_view>

#include "streams.h"

enum class RawStatus {
	more_may_come,
	ended,
	failed
};

struct Pieces {
	Source raw;
	RawStatus status;
	int error; // minus the error number where the raw source failed
	char kept[80];
	// The raw bytes read and not used yet, in this order.
	std::string_view unused_kept;
	std::string_view rest_of_piece;
};

// Starts p on raw, none of it read yet; kept is written before it is read.
void start_pieces(Pieces *p, const Source &raw);

// How many raw bytes are there to use. These four are asked at every
// byte of UTF-16, and are inline for that.
inline std::size_t available(const Pieces &p)
{
	return p.unused_kept.size() + p.rest_of_piece.size();
}

// The raw byte k places after the next one to use, which is there.
inline unsigned unused_byte(const Pieces &p, std::size_t k)
{
	const std::size_t kept = p.unused_kept.size();
	return static_cast<unsigned char>(k < kept ? p.unused_kept[k]
	                                           : p.rest_of_piece[k - kept]);
}

// The raw bytes to use next, all of them in one piece: the kept ones
// first, which are used up before the rest of the piece is.
inline std::string_view &next_raw(Pieces *p)
{
	return p->unused_kept.empty() ? p->rest_of_piece : p->unused_kept;
}

// Uses the next raw byte, which is there, and returns it.
inline unsigned take_byte(Pieces *p)
{
	std::string_view &raw = next_raw(p);
	const auto byte = static_cast<unsigned char>(raw.front());
	raw.remove_prefix(1);
	return byte;
}

// Copies the raw bytes not used yet into bytes, as many as fit in size.
std::size_t copy_unused(const Pieces &p, char *bytes, std::size_t size);

// Whether n raw bytes, at most one more than kept holds, are there to use,
// reading pieces while fewer are and more may come.
bool gather(Pieces *p, std::size_t n);

#endif
