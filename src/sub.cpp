// SPDX-License-Identifier: MIT
#include "sub.h"

int sub(const int *A, int nA, const int *B, int nB)
{
	int i = 0;
	while (i < nA) {
		int j = 0;
		while (j < nB && B[j] != A[i])
			++j;
		// >= rather than ==, so that a negative nB finds nothing.
		if (j >= nB)
			break;
		++i;
	}
	return i >= nA ? 1 : 0;
}
