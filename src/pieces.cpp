// SPDX-License-Identifier: MIT
#include "pieces.h"

#include <algorithm>

void start_pieces(Pieces *p, const Source &raw)
{
	p->raw = raw;
	p->status = RawStatus::more_may_come;
	p->error = 0;
	p->unused_kept = {};
	p->rest_of_piece = {};
}

std::size_t copy_unused(const Pieces &p, char *bytes, std::size_t size)
{
	const std::size_t n = std::min(size, available(p));
	for (std::size_t k = 0; k < n; ++k)
		bytes[k] = static_cast<char>(unused_byte(p, k));
	return n;
}

// The bytes left of a piece are kept first, for the next read takes the
// piece away.
bool gather(Pieces *p, std::size_t n)
{
	while (available(*p) < n) {
		if (p->status != RawStatus::more_may_come)
			return false;
		p->unused_kept = {p->kept, copy_unused(*p, p->kept, n - 1)};
		const char *piece = nullptr;
		const int size = p->raw.read(p->raw.state, &piece);
		p->rest_of_piece = {piece, size > 0 ? std::size_t(size) : 0};
		if (size <= 0)
			p->status =
				size < 0 ? RawStatus::failed : RawStatus::ended;
		p->error = size < 0 ? size : 0;
	}
	return true;
}
