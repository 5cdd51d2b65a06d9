// The settings record of this run, its defaults and its file format: seventeen lines,
// thirteen numbers then four texts.
#include "prefs/preferences.h"

#include "base/dpi.h"

#include <limits.h>
#include <string.h>

// What a first start writes. The record starts from it, so a field that a damaged or
// shortened file does not supply keeps its default instead of turning into 0.
static constexpr Preferences DEFAULTS = {
    1,                // showStartupScreen
    1,                // loggingEnabled
    1,                // countSoundEnabled
    1,                // cancelSoundEnabled
    1,                // resetSoundEnabled
    510,              // buttonsLeft
    10,               // buttonsTop
    50,               // counterTop
    0x000000,         // textColor: black
    0xFFFFFF,         // backgroundColor: white
    500,              // fontHeight
    700,              // fontWeight
    0,                // fontItalic
    "Arial",          // fontFace
    NO_FILE_SELECTED, // countWavFile
    NO_FILE_SELECTED, // cancelWavFile
    NO_FILE_SELECTED, // resetWavFile
};

Preferences preferences = DEFAULTS;

void setDefaultPreferences(Preferences* prefs) {
    *prefs = DEFAULTS;
}

void scalePixelSizes(Preferences* prefs, int dpi) {
    prefs->buttonsLeft = scaleToDpi(prefs->buttonsLeft, dpi);
    prefs->buttonsTop = scaleToDpi(prefs->buttonsTop, dpi);
    prefs->counterTop = scaleToDpi(prefs->counterTop, dpi);
    prefs->fontHeight = scaleToDpi(prefs->fontHeight, dpi);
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

// Reads one line into a field of the given room, without its line feed or one
// carriage return before it (or before the end of the file), as Notepad ends lines;
// the part of a longer line that does not fit is skipped. At the end of the file, or
// on a line that begins with a NUL byte (not text: a damaged file), the field keeps
// its value.
static void readText(FILE* in, char* field, size_t room) {
    int c = getc(in);
    if (c == EOF)
        return;
    bool keep = (c == '\0');
    char text[PATH_SIZE];
    size_t length = 0;
    while (c != EOF && c != '\n') {
        int next = getc(in);
        if (c == '\r' && (next == '\n' || next == EOF))
            break;
        if (length + 1 < room)
            text[length++] = (char)c;
        c = next;
    }
    text[length] = '\0';
    if (!keep)
        memcpy(field, text, length + 1);
}

// Notepad's "UTF-8 with BOM" puts EF BB BF before the first line; anything else at
// the start is left for the numbers.
static void skipByteOrderMark(FILE* in) {
    long start = ftell(in);
    if (start < 0)
        return;
    if (getc(in) == 0xEF && getc(in) == 0xBB && getc(in) == 0xBF)
        return;
    fseek(in, start, SEEK_SET);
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
    skipByteOrderMark(in);
    for (int* number : numbers)
        readNumber(in, number);
    readText(in, prefs->fontFace, sizeof prefs->fontFace);
    readText(in, prefs->countWavFile, sizeof prefs->countWavFile);
    readText(in, prefs->cancelWavFile, sizeof prefs->cancelWavFile);
    readText(in, prefs->resetWavFile, sizeof prefs->resetWavFile);
}
