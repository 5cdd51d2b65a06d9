// The system's help viewer, as the program's help opens it: top-level windows titled as
// the help file (MORVICK_HELP_TITLE, the help project's title).
#pragma once

#include <windows.h>

#include <vector>

// The visible help viewers on the screen, of any process.
std::vector<HWND> helpViewers();

// Closes every help viewer and waits until they are gone.
void closeHelpViewers();
