/* SPDX-License-Identifier: MIT */
#ifndef SUBSET_READ_SIZE_H
#define SUBSET_READ_SIZE_H

/* How many bytes a read of standard input asks for, in the program and in
   the loop that the benchmark measures it against. As much as a pipe holds
   on Linux by default, so that one read takes all that has come; few
   reads for large input (200 MB take some 3,000); and a buffer that stays
   small beside the caches and the benchmark's limit of memory. A multiple
   of every device block, as direct I/O wants. Read by C too. */
enum {
	read_size = 1 << 16
};

#endif
