// The Preferences dialog: the flags, the positions and the WAV files of the cues.
#pragma once

#include <windows.h>

INT_PTR CALLBACK preferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the operator pick a WAV file; fileBuffer (260 bytes) holds the initial name and,
// on success, the chosen full path. Returns 1 when a file was chosen, 0 otherwise.
int chooseWavFile(const char* filter, char* fileBuffer);

// Supplied by the window shell: the main window, which owns this dialog and the file
// chooser; the work area, which limits the positions; and the main window's layout,
// which moves its buttons and counter display to the positions taken at OK.
extern HWND mainWindowHandle;
extern RECT workArea;
void moveMainWindowControls();
