#ifndef SUBSET_READER_H
#define SUBSET_READER_H

// Where the reader's bytes come from: standard input in the program, memory
// in the tests.
struct Source {
	// Reads up to size bytes into buffer and returns how many it read: 0
	// at the end of the input, -1 when the input cannot be read.
	int (*read)(void *state, char *buffer, int size);
	// Hands the last count bytes read back to the input, so that whoever
	// reads it next starts with them.
	void (*give_back)(void *state, int count);
	void *state;
};

// Standard input, read through its descriptor.
Source standard_input();

enum class ReadStatus {
	ok,
	input_ended,
	not_integer,
	out_of_range,
	read_error
};

// Reads from the source only when every byte it holds has been used, so it
// never waits for input that it does not need.
struct Reader {
	Source source;
	char *buffer;
	int capacity;
	const char *next; // the first byte not used yet
	const char *end;  // the end of the bytes read
	bool ended;       // the source ended or failed; it is not asked again
	bool failed;
};

Reader make_reader(const Source &source, char *buffer, int capacity);

// Reads up to count optionally signed decimal integers, each after any white
// space, into values and returns how many it read: all of them, with status
// ok, or those before the first that could not be read, with status saying
// why. A value outside the range of int is out of range. The byte that ends
// the last value read, or that shows that a value is not an integer, is left
// unused, and so is every byte after it.
int read_ints(Reader *reader, int *values, int count, ReadStatus *status);

// Hands the bytes read but not used back to the source.
void give_back_unused(Reader *reader);

#endif
