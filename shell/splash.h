// The startup screen, shown while the main window is created.
#pragma once

#include <windows.h>

INT_PTR CALLBACK splashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
