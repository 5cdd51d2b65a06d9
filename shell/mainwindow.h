// The main window: creation wires the program together, and every command of the
// buttons, keys and menu passes through its procedure.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
