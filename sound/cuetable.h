// The three sound cues of the counting commands and their table; no platform calls.
#pragma once

enum class SoundCue { Count, Cancel, Reset };

// What a cue plays: its built-in sound, and the two settings that turn it on and may
// replace it.
struct CueEntry {
    int builtInSound;    // a WAVE resource of the program
    const int* enabled;  // on only when it holds exactly 1
    const char* wavFile; // NO_FILE_SELECTED for the built-in sound, else the file to play
};

const CueEntry& cueEntry(SoundCue cue);
