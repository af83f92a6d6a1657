// SPDX-License-Identifier: MIT
#ifndef SUBSET_PLATFORM_H
#define SUBSET_PLATFORM_H

// The standard streams, through their descriptors. Everything that the
// program does with a descriptor, and every choice that differs between
// platforms, is in platform.cpp.

#include "streams.h"

Source standard_input();
// Whether standard input is a terminal or a console, where a person types.
bool standard_input_at_terminal();
// Whether a Ctrl-Z ends text of one-byte encoding on standard input, as in
// Windows' text mode.
bool ctrl_z_ends_text();
Sink standard_output();
Sink standard_error();

// Whether standard input and output are a console window that the program
// has to itself, as when it is started from Explorer: the window closes
// when the program ends. Never elsewhere than on Windows.
bool alone_in_console();

// Waits, on the console, for the Enter that closes the window, whatever has
// ended standard input.
void wait_for_enter();

#endif
