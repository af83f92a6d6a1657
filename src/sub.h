// SPDX-License-Identifier: MIT
#ifndef SUBSET_SUB_H
#define SUBSET_SUB_H

// Returns 1 when every value of A[0..nA) occurs in B[0..nB), else 0.
// A count below 1 stands for an empty sequence.
int sub(const int *A, int nA, const int *B, int nB);

#endif
