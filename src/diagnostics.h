// SPDX-License-Identifier: MIT
#ifndef SUBSET_DIAGNOSTICS_H
#define SUBSET_DIAGNOSTICS_H

// What the program says: lines made of parts, and the diagnostics on
// standard error, each a line that starts with the program's name and says
// what went wrong and why, then, each on a line of its own so that every
// line fits a terminal, what to do instead, and where answers follow it,
// that they do not count. Every write of the program goes through
// write_all.

#include <initializer_list>

#include "reader.h"
#include "streams.h"

// Returns 0, or the failure of the write that failed: minus the error
// number, or a failure of the program's own where a write took nothing.
int write_all(const Sink &sink, const char *bytes, int size);

// One line, of parts that are cut where they would not fit, so that it
// has room for its newline.
struct Line {
	char bytes[384];
	int size;
};

void add(Line *line, const char *part);

// The line, with its newline. A failed write of it has nowhere to be
// reported.
void write_line(const Sink &sink, Line *line);

// A number as a line shows it.
struct Number {
	char text[12];
};

Number number(int n);

// One diagnostic: the program's name, then the parts.
void complain(const Sink &err, std::initializer_list<const char *> parts);

// What failed, then its cause after a colon: failure is what write_all or a
// source returned.
void report_failure(const Sink &err, const char *what, int failure,
                    int answers_left = 0);

// Says why the reader stopped, at which of the total values, with the value
// where it is no integer or out of range, and that the answers_left answers
// after it do not count.
void report_read_failure(const Sink &err, const Reader &reader, int total,
                         int answers_left);

// Says, to someone who gave arguments at a terminal, where the values come
// from instead.
void report_arguments_ignored(const Sink &err);

#endif
