/* SPDX-License-Identifier: MIT */
/* measure RESULT PROGRAM [ARG...]
   Runs PROGRAM with the standard streams given to measure and writes to the
   file RESULT its wall time in seconds, its peak resident memory in kB and
   its exit status. Linked statically and forked from here rather than from
   the caller, so that the peak is the program's, not that of whatever
   forked it. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double seconds_since(const struct timespec *start)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (double)(now.tv_sec - start->tv_sec) +
	       (double)(now.tv_nsec - start->tv_nsec) / 1e9;
}

int main(int argc, char **argv)
{
	if (argc < 3) {
		fputs("usage: measure RESULT PROGRAM [ARG...]\n", stderr);
		return 2;
	}
	struct timespec start;
	clock_gettime(CLOCK_MONOTONIC, &start);
	const pid_t child = fork();
	if (child == 0) {
		execv(argv[2], argv + 2);
		_exit(127);
	}
	int status = 0;
	struct rusage usage;
	if (child < 0 || wait4(child, &status, 0, &usage) != child) {
		perror("measure");
		return 1;
	}
	const double seconds = seconds_since(&start);

	FILE *result = fopen(argv[1], "w");
	if (result == NULL)
		return 1;
	fprintf(result, "%.6f %ld %d\n", seconds, usage.ru_maxrss,
	        WIFEXITED(status) ? WEXITSTATUS(status)
	                          : 128 + WTERMSIG(status));
	return fclose(result) == 0 ? 0 : 1;
}
