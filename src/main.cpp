#include "driver.h"
#include "platform.h"

int main()
{
	return run(standard_input(), standard_output(), standard_error());
}
