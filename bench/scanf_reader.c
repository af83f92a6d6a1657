/* SPDX-License-Identifier: MIT */
/* What the program would be on the C library's formatted input: 18 calls of
   scanf(" %d") and two of printf. A read that fails leaves the input where
   every later one fails too, so the reading stops at the first. */
#include <stdio.h>
#include <stdlib.h>

static int every_value_occurs(const int *A, int nA, const int *B, int nB)
{
	for (int i = 0; i < nA; i++) {
		int j = 0;
		while (j < nB && B[j] != A[i])
			j++;
		if (j == nB)
			return 0;
	}
	return 1;
}

static void read_values(int *values, int count)
{
	for (int i = 0; i < count; i++)
		if (scanf(" %d", &values[i]) != 1)
			return;
}

static void pair(int *A, int nA, int *B, int nB)
{
	read_values(A, nA);
	read_values(B, nB);
	printf("\n%s\n", every_value_occurs(A, nA, B, nB)
	                         ? "A eh subconjunto de B"
	                         : "A nao eh subconjunto de B");
}

int main(void)
{
	int *A = calloc(4, sizeof *A);
	int *B = calloc(6, sizeof *B);
	if (A == NULL || B == NULL)
		return 1;
	pair(A, 3, B, 6);
	pair(A, 4, B, 5);
	free(A);
	free(B);
	return 0;
}
