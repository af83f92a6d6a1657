/* SPDX-License-Identifier: MIT */
#ifndef SUBSET_READ_SIZE_H
#define SUBSET_READ_SIZE_H

/* How many bytes a read of standard input asks for. The program's: few
   reads for large input, each paying the system call's entry once for
   256 KiB (reads that fit the first cache measured slower with the scan
   behind them, and larger ones no faster), and a buffer that stays small
   beside the caches and the benchmark's limit of memory; a multiple of
   every device block, as direct I/O wants. A plain program's, 64 KiB, as
   much as a pipe holds on Linux by default: the benchmark's reference
   loop reads so, and another as the program does. Read by C too. */
enum {
	read_size = 1 << 18,
	plain_read_size = 1 << 16
};

#endif
