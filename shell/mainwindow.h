// The main window: creation wires the program together, and every command of the
// buttons, keys and menu passes through its procedure.
#pragma once

#include <windows.h>

// The main window's class, by which a second start finds the running program.
#define MAIN_WINDOW_CLASS "Morvick"

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window class MAIN_WINDOW_CLASS with the program icon (loaded into appIcon),
// the arrow cursor and the main menu; appInstance must be set. False on a failure.
bool registerMainWindowClass();
