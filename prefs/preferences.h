// The user's settings record, its defaults and its file format; no platform calls.
#pragma once

#include "base/apppaths.h"

#include <stdio.h>

// A WAV-file setting that names no file: the cue plays its built-in sound.
#define NO_FILE_SELECTED "No file selected"

enum {
    FONT_FACE_SIZE = 32, // LOGFONTA's face-name room, terminator included
};

// The keys a hot key can be: F13 to F24, Pause and Scroll Lock (virtual-key codes),
// which pedals can be set to send and other programs rarely take.
enum { HOT_KEY_F13 = 0x7C, HOT_KEY_F24 = 0x87, HOT_KEY_PAUSE = 0x13, HOT_KEY_SCROLL_LOCK = 0x91 };
enum { HOT_KEY_CHOICES = 14 };
extern const int hotKeyChoices[HOT_KEY_CHOICES]; // in the order the operator is offered them
bool isHotKeyChoice(int key);
// The key's name as its keycap shows it; empty for a key that is no choice.
const char* hotKeyName(int key);

// The settings, in the order of the preferences file: the seventeen lines every
// version reads, then the counting choices, which a version that knows only the
// seventeen ignores. A flag is on only when it holds exactly 1.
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
    // The counting choices
    int askBeforeReset;
    int continueAfterRestart; // the count at start-up is what the log's last lines leave
    int alertAt;              // 0: no alert
    unsigned int alertColor;  // COLORREF, 0x00BBGGRR
    int hotKeysEnabled;       // the hot keys count while another program is in front
    int countHotKey;          // a hot key choice
    int cancelHotKey;         // a hot key choice, or 0 for none
};

// The settings of this run: the defaults until main-window creation loads the file.
extern Preferences preferences;

void setDefaultPreferences(Preferences* prefs);

// Scales the record's pixel sizes (the three positions and the font height) from
// BASE_DPI to dpi, as the defaults of a first start are written on a screen of that
// scale: the file keeps physical pixels.
void scalePixelSizes(Preferences* prefs, int dpi);

// Writes the seventeen lines and the counting choices; false when any write fails.
bool writePreferences(FILE* out, const Preferences& prefs);

// Reads what the file holds into the record, field by field; a field that the file
// does not supply keeps its value. Each counting choice is a line of its own, taken
// only when it holds a whole number that the field can have. A UTF-8 byte-order mark at the start
// is skipped. Never overruns a field, whatever the bytes.
void readPreferences(FILE* in, Preferences* prefs);
