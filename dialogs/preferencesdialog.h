// The Preferences dialog: the flags, the positions and the WAV files of the cues.
#pragma once

#include <windows.h>

// What the dialog needs of the main window, handed to it as DialogBoxParam's lParam:
// the main window, which owns the dialog and its file chooser; the work area, which
// limits the positions; and the main window's layout, which moves its buttons and
// counter display to the positions taken at OK.
struct PreferencesDialogContext {
    HWND mainWindow;
    RECT workArea;
    void (*moveMainWindowControls)();
};

// lParam at WM_INITDIALOG: a PreferencesDialogContext that outlives the dialog.
INT_PTR CALLBACK preferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the operator pick a WAV file in a chooser owned by owner; fileBuffer (PATH_SIZE
// bytes) holds the initial name and, on success, the chosen full path. Returns 1 when a
// file was chosen, 0 otherwise.
int chooseWavFile(HWND owner, const char* filter, char* fileBuffer);
