// The settings record of this run, its defaults and its file format: seventeen lines,
// thirteen numbers then four texts.
#include "prefs/preferences.h"

#include <limits.h>
#include <string.h>

Preferences preferences;

void setDefaultsIn(Preferences* prefs) {
    prefs->showStartupScreen = 1;
    prefs->loggingEnabled = 1;
    prefs->countSoundEnabled = 1;
    prefs->cancelSoundEnabled = 1;
    prefs->resetSoundEnabled = 1;
    prefs->buttonsLeft = 510;
    prefs->buttonsTop = 10;
    prefs->counterTop = 50;
    prefs->textColor = 0x000000;
    prefs->backgroundColor = 0xFFFFFF;
    prefs->fontHeight = 500;
    prefs->fontWeight = 700;
    prefs->fontItalic = 0;
    strcpy(prefs->fontFace, "Arial");
    strcpy(prefs->countWavFile, NO_FILE_SELECTED);
    strcpy(prefs->cancelWavFile, NO_FILE_SELECTED);
    strcpy(prefs->resetWavFile, NO_FILE_SELECTED);
}

bool writePreferences(FILE* out, const Preferences& prefs) {
    const int numbers[] = {
        prefs.showStartupScreen,    prefs.loggingEnabled,    prefs.countSoundEnabled,
        prefs.cancelSoundEnabled,   prefs.resetSoundEnabled, prefs.buttonsLeft,
        prefs.buttonsTop,           prefs.counterTop,        (int)prefs.textColor,
        (int)prefs.backgroundColor, prefs.fontHeight,        prefs.fontWeight,
        prefs.fontItalic,
    };
    const char* texts[] = {prefs.fontFace, prefs.countWavFile, prefs.cancelWavFile,
                           prefs.resetWavFile};
    for (int number : numbers) {
        if (fprintf(out, "%d\n", number) < 0)
            return false;
    }
    for (const char* text : texts) {
        if (fprintf(out, "%s\n", text) < 0)
            return false;
    }
    return true;
}

static bool isFileSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static void skipSpace(FILE* in) {
    int c;
    while ((c = getc(in)) != EOF && isFileSpace(c)) {
    }
    if (c != EOF)
        ungetc(c, in);
}

// Reads like fscanf's "%d\n": white space, an optional sign and a run of digits,
// then all the white space after it. A value beyond the 32-bit range saturates.
// Without digits the field keeps its value and only the leading white space is gone.
static void readNumber(FILE* in, int* field) {
    skipSpace(in);
    int c = getc(in);
    bool negative = false;
    if (c == '-' || c == '+') {
        int next = getc(in);
        if (next == EOF || next < '0' || next > '9') {
            // A sign without digits: as with fscanf, the sign itself is consumed.
            if (next != EOF)
                ungetc(next, in);
            return;
        }
        negative = (c == '-');
        c = next;
    }
    if (c == EOF || c < '0' || c > '9') {
        if (c != EOF)
            ungetc(c, in);
        return;
    }
    long long magnitude = 0;
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    do {
        if (magnitude < limit)
            magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            magnitude = limit;
        c = getc(in);
    } while (c != EOF && c >= '0' && c <= '9');
    if (c != EOF)
        ungetc(c, in);
    *field = (int)(negative ? -magnitude : magnitude);
    skipSpace(in);
}

// Reads one line into a field of the given room, without its line feed; the part
// of a longer line that does not fit is skipped. At the end of the file the field
// keeps its value.
static void readText(FILE* in, char* field, size_t room) {
    int c = getc(in);
    if (c == EOF)
        return;
    size_t length = 0;
    while (c != EOF && c != '\n') {
        if (length + 1 < room)
            field[length++] = (char)c;
        c = getc(in);
    }
    field[length] = '\0';
}

void readPreferences(FILE* in, Preferences* prefs) {
    // The colours are whole 32-bit COLORREF values, read as signed numbers.
    int* numbers[] = {
        &prefs->showStartupScreen,
        &prefs->loggingEnabled,
        &prefs->countSoundEnabled,
        &prefs->cancelSoundEnabled,
        &prefs->resetSoundEnabled,
        &prefs->buttonsLeft,
        &prefs->buttonsTop,
        &prefs->counterTop,
        reinterpret_cast<int*>(&prefs->textColor),
        reinterpret_cast<int*>(&prefs->backgroundColor),
        &prefs->fontHeight,
        &prefs->fontWeight,
        &prefs->fontItalic,
    };
    for (int* number : numbers)
        readNumber(in, number);
    readText(in, prefs->fontFace, sizeof prefs->fontFace);
    readText(in, prefs->countWavFile, sizeof prefs->countWavFile);
    readText(in, prefs->cancelWavFile, sizeof prefs->cancelWavFile);
    readText(in, prefs->resetWavFile, sizeof prefs->resetWavFile);
}
