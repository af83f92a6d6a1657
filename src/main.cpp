#include <cstdio>

#include "driver.h"

int main()
{
	return run(stdin, stdout, stderr);
}
