// The main window's title: "Morvick", then what the operator must know at a glance.
#pragma once

#include <windows.h>

// The window whose title this keeps; its title is "Morvick" until something is to be
// said in it.
void initWindowTitle(HWND window);

// Puts the title together from the program's state.
void updateWindowTitle();
