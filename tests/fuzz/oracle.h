// SPDX-License-Identifier: MIT
#ifndef SUBSET_FUZZ_ORACLE_H
#define SUBSET_FUZZ_ORACLE_H

#include <unordered_set>

// Whether every value of A occurs in B, found another way than the
// program's: through a hash set of B. A count below 1 is an empty sequence.
inline bool every_value_occurs(const int *A, int nA, const int *B, int nB)
{
	const std::unordered_set<int> in_B(B, B + (nB > 0 ? nB : 0));
	for (int i = 0; i < nA; ++i)
		if (!in_B.contains(A[i]))
			return false;
	return true;
}

#endif
