// The log viewer: the program log's entries in a list, with Browse and Delete.
#pragma once

#include <windows.h>

INT_PTR CALLBACK logViewerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
