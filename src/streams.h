// SPDX-License-Identifier: MIT
#ifndef SUBSET_STREAMS_H
#define SUBSET_STREAMS_H

// The bytes that go in and out of every layer: the platform's standard
// streams in the program, memory in the tests. Wherever something fails,
// every interface of the program, and every field that keeps a failure,
// holds minus its error number (errno): -EIO, say.

struct Source {
	// Points *piece at the next bytes of the input and returns how many
	// there are: 0 at the end of the input, or minus the error number
	// where it cannot be read. The bytes stay where they are until the
	// next call.
	int (*read)(void *state, const char **piece);
	// Leaves the input as whoever reads it next should find it: the last
	// unused bytes read handed back, so that they start with them, and the
	// input as it was handed over; where mistaken, after a value that was
	// no integer, what was typed at a terminal and not read yet discarded,
	// so that a shell does not run the rest of a paste. Called once, when
	// reading is done, with an unused of 0 too. Returns 0, or minus the
	// error number where the input could be handed bytes back and that
	// failed.
	int (*finish)(void *state, int unused, bool mistaken);
	// Hands take, a piece at a time, what the next reads would point at
	// from what has been read already, reading at most what makes its
	// last character whole, until take returns false or nothing read is
	// left. Null where nothing read is kept back.
	void (*held)(void *state,
	             bool (*take)(void *taker, const char *bytes, int size),
	             void *taker);
	// Whether the input ends at byte, one that the last read pointed at
	// or held copied, as a Ctrl-Z ends text on Windows: byte and those
	// after it then stay unused, and no read is to follow. Asked where a
	// scan of the reader stops, so that the bytes are looked at once. Null
	// where no byte ends the input.
	bool (*ends_at)(void *state, char byte);
	void *state;
};

struct Sink {
	// Writes up to size bytes and returns how many it wrote, or minus the
	// error number where it cannot write.
	int (*write)(void *state, const char *bytes, int size);
	// Whether what is written goes to a terminal or a console, where a
	// person reads it and no program does. Asked only where that matters,
	// so that no run pays for the question that needs no answer.
	bool (*at_terminal)(void *state);
	void *state;
};

#endif
