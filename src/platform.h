#ifndef SUBSET_PLATFORM_H
#define SUBSET_PLATFORM_H

// The standard streams, through their descriptors. Everything that the
// program does with a descriptor, and every choice that differs between
// platforms, is in platform.cpp.

#include "driver.h"
#include "reader.h"

Source standard_input();
Sink standard_output();
Sink standard_error();

#endif
