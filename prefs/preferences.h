// The user's settings record, its defaults and its file format; no platform calls.
#pragma once

#include "base/apppaths.h"

#include <stdio.h>

// A WAV-file setting that names no file: the cue plays its built-in sound.
#define NO_FILE_SELECTED "No file selected"

enum {
    FONT_FACE_SIZE = 32, // LOGFONTA's face-name room, terminator included
};

// The seventeen settings, in the order of the preferences file. A flag is on only
// when it holds exactly 1.
struct Preferences {
    int showStartupScreen;
    int loggingEnabled;
    int countSoundEnabled;
    int cancelSoundEnabled;
    int resetSoundEnabled;
    int buttonsLeft;
    int buttonsTop;
    int counterTop;
    unsigned int textColor;       // COLORREF, 0x00BBGGRR
    unsigned int backgroundColor; // COLORREF, 0x00BBGGRR
    int fontHeight;
    int fontWeight;
    int fontItalic;
    char fontFace[FONT_FACE_SIZE];
    char countWavFile[PATH_SIZE];
    char cancelWavFile[PATH_SIZE];
    char resetWavFile[PATH_SIZE];
};

// The settings of this run: the defaults until main-window creation loads the file.
extern Preferences preferences;

void setDefaultPreferences(Preferences* prefs);

// Scales the record's pixel sizes (the three positions and the font height) from
// BASE_DPI to dpi, as the defaults of a first start are written on a screen of that
// scale: the file keeps physical pixels.
void scalePixelSizes(Preferences* prefs, int dpi);

// Writes the seventeen lines; false when any write fails.
bool writePreferences(FILE* out, const Preferences& prefs);

// Reads what the file holds into the record, field by field; a field that the file
// does not supply keeps its value. A UTF-8 byte-order mark at the start is skipped.
// Never overruns a field, whatever the bytes.
void readPreferences(FILE* in, Preferences* prefs);
