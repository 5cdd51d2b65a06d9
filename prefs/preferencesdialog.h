// The Preferences dialog: the flags, the positions and the WAV files of the cues.
#pragma once

#include <windows.h>

INT_PTR CALLBACK preferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the operator pick a WAV file; fileBuffer (260 bytes) holds the initial name and,
// on success, the chosen full path. Returns 1 when a file was chosen, 0 otherwise.
int chooseWavFile(const char* filter, char* fileBuffer);
