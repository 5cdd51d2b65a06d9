// Playing a cue through the platform's PlaySound.
#pragma once

// Starts the user's WAV file, or the built-in sound when the setting is NO_FILE_SELECTED,
// and returns at once. Nothing is reported, whatever the platform answers.
void playCue(int resourceId, const char* wavFile);

#ifdef _WIN32
#include <windows.h>

// Supplied by start-up: the program's own module, which holds the built-in sounds.
extern HINSTANCE appInstance;
#endif
