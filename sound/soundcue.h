// The three sound cues of the counting commands; no platform calls.
#pragma once

// A cue: its built-in sound, and the two settings that turn it on and may replace it.
struct SoundCue {
    int builtInSound;    // a WAVE resource of the program
    const int* enabled;  // on only when it holds exactly 1
    const char* wavFile; // NO_FILE_SELECTED for the built-in sound, else the file to play
};

extern const SoundCue Count;
extern const SoundCue Cancel;
extern const SoundCue Reset;

// Starts the user's WAV file, or the built-in sound when the setting is NO_FILE_SELECTED,
// and returns at once.
void playCue(int resourceId, const char* wavFile);
