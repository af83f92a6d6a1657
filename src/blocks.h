// SPDX-License-Identifier: MIT
#ifndef SUBSET_BLOCKS_H
#define SUBSET_BLOCKS_H

// Passing a run of one class a block at a time, alike for every kind of
// block: a machine word (word_blocks.h), SSE2's (sse2_blocks.h), AVX2's
// (wide.cpp, which includes this inside its region of AVX2 code, so that
// there it is built for AVX2, and takes it with its own blocks alone); and
// the tests of a class that vectors of either instruction set share.
// Nothing here is of an instruction set, and all of it is templates, which
// each file builds for the blocks it takes.
//
// Blocks is a type with
//   size                  the bytes of a block, a power of two
//   Block                 what a block is loaded as
//   load(p)               the block at p
//   load_aligned(p)       the block at p, a multiple of size
//   Test<c>               the test of the class c: of(block) what the
//                         block is like, both(x, y) what two blocks are
//                         like together, all(x) whether every byte of
//                         what x stands for is of the class

#include <cstddef>
#include <cstdint>

#include "byte_class.h"

// [p, end) a block at a time, four at a time while they last, with one
// question of the four: the first block that is not all of the class, or
// where fewer than a block are left. The first block is where the run is,
// and those after it are aligned to their size, so that no load splits a
// line of the cache.
template <const ByteClass &c, class Blocks>
const char *pass_blocks(const char *p, const char *end)
{
	using Test = typename Blocks::template Test<c>;
	constexpr std::ptrdiff_t block = Blocks::size;
	if (end - p < block || !Test::all(Test::of(Blocks::load(p))))
		return p;
	// To the first multiple of block past p.
	p += block - static_cast<std::ptrdiff_t>(
			     reinterpret_cast<std::uintptr_t>(p) & (block - 1));
	while (end - p >= 4 * block &&
	       Test::all(Test::both(
		       Test::both(Test::of(Blocks::load_aligned(p)),
	                          Test::of(Blocks::load_aligned(p + block))),
		       Test::both(
			       Test::of(Blocks::load_aligned(p + 2 * block)),
			       Test::of(Blocks::load_aligned(p + 3 * block))))))
		p += 4 * block;
	while (end - p >= block && Test::all(Test::of(Blocks::load_aligned(p))))
		p += block;
	return p;
}

// The tests of vectors, over Ops, an instruction set's operations on bytes
// (splat, sub, subs, eq, bit_and, bit_or, bit_xor, min, zero, mask and
// all_bits, the mask of a block all of whose bytes are set). Each class
// takes the one that measured cheapest with that instruction set.

// All ones in each byte of the class, and of two blocks, those that both
// have.
template <const ByteClass &c, class Ops> struct MemberTest {
	using Block = typename Ops::Block;

	static Block of(Block v)
	{
		Block in = in_range(v, c.ranges[0]);
		for (int k = 1; k < c.count; ++k)
			in = Ops::bit_or(in, in_range(v, c.ranges[k]));
		return in;
	}

	static Block both(Block x, Block y)
	{
		return Ops::bit_and(x, y);
	}

	static bool all(Block x)
	{
		return Ops::mask(x) == Ops::all_bits;
	}

	static Block in_range(Block v, ByteRange r)
	{
		if (r.first == r.last)
			return Ops::eq(v, Ops::splat(r.first));
		return Ops::eq(Ops::subs(Ops::sub(v, Ops::splat(r.first)),
		                         Ops::splat(r.last - r.first)),
		               Ops::zero());
	}
};

// 0 in each byte of the class, and elsewhere how far the byte is from it;
// of two blocks, either's where it is not 0.
template <const ByteClass &c, class Ops> struct DistanceTest {
	using Block = typename Ops::Block;

	static Block of(Block v)
	{
		Block far = from_range(v, c.ranges[0]);
		for (int k = 1; k < c.count; ++k)
			far = Ops::min(far, from_range(v, c.ranges[k]));
		return far;
	}

	static Block both(Block x, Block y)
	{
		return Ops::bit_or(x, y);
	}

	static bool all(Block x)
	{
		return Ops::mask(Ops::eq(x, Ops::zero())) == Ops::all_bits;
	}

	static Block from_range(Block v, ByteRange r)
	{
		if (r.first == r.last)
			return Ops::bit_xor(v, Ops::splat(r.first));
		return Ops::subs(Ops::sub(v, Ops::splat(r.first)),
		                 Ops::splat(r.last - r.first));
	}
};

#endif
