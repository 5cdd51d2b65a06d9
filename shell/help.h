// The help file "morvickhelp.chm", beside the program.
#pragma once

#include <windows.h>

// Opens the help file; shows an error box when the shell cannot.
void openHelpFile(HWND window);
