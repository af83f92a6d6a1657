#include "driver.h"

int main()
{
	// The descriptors of standard output and standard error.
	return run(standard_input(), 1, 2);
}
