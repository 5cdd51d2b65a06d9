// The settings record of this run, its defaults and its file format: seventeen lines,
// thirteen numbers then four texts, then a line per counting choice.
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
    0,                // askBeforeReset
    0,                // continueAfterRestart
    0,                // alertAt: off
    0x0000FF,         // alertColor: red
    0,                // hotKeysEnabled
    HOT_KEY_F13,      // countHotKey
    0,                // cancelHotKey: none
};

Preferences preferences = DEFAULTS;

void setDefaultPreferences(Preferences* prefs) {
    *prefs = DEFAULTS;
}

const int hotKeyChoices[HOT_KEY_CHOICES] = {
    HOT_KEY_F13,      HOT_KEY_F13 + 1, HOT_KEY_F13 + 2, HOT_KEY_F13 + 3,     HOT_KEY_F13 + 4,
    HOT_KEY_F13 + 5,  HOT_KEY_F13 + 6, HOT_KEY_F13 + 7, HOT_KEY_F13 + 8,     HOT_KEY_F13 + 9,
    HOT_KEY_F13 + 10, HOT_KEY_F24,     HOT_KEY_PAUSE,   HOT_KEY_SCROLL_LOCK,
};

static const char* const HOT_KEY_NAMES[HOT_KEY_CHOICES] = {
    "F13", "F14", "F15", "F16", "F17", "F18",   "F19",
    "F20", "F21", "F22", "F23", "F24", "Pause", "Scroll Lock",
};

bool isHotKeyChoice(int key) {
    return hotKeyName(key)[0] != '\0';
}

const char* hotKeyName(int key) {
    for (int i = 0; i < HOT_KEY_CHOICES; i++) {
        if (hotKeyChoices[i] == key)
            return HOT_KEY_NAMES[i];
    }
    return "";
}

static bool anyNumber(int) {
    return true;
}

static bool notNegative(int value) {
    return value >= 0;
}

static bool isColour(int value) {
    return value >= 0 && value <= 0xFFFFFF;
}

static bool isHotKeyOrNone(int key) {
    return key == 0 || isHotKeyChoice(key);
}

// The counting choices in file order, each with the values it can take.
struct ChoiceLine {
    int Preferences::*field;
    bool (*valid)(int value);
};

static const ChoiceLine choiceLines[] = {
    {&Preferences::askBeforeReset, anyNumber},
    {&Preferences::continueAfterRestart, anyNumber},
    {&Preferences::alertAt, notNegative},
    {reinterpret_cast<int Preferences::*>(&Preferences::alertColor), isColour},
    {&Preferences::hotKeysEnabled, anyNumber},
    {&Preferences::countHotKey, isHotKeyChoice},
    {&Preferences::cancelHotKey, isHotKeyOrNone},
};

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
    for (const ChoiceLine& choice : choiceLines) {
        if (fprintf(out, "%d\n", prefs.*choice.field) < 0)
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

// A line that is a whole number and nothing else: an optional minus sign, one to ten
// digits within the 32-bit range, and at most a carriage return before the line end.
static bool parseWholeNumber(const char* text, int* number) {
    bool negative = (*text == '-');
    if (negative)
        text++;
    long long magnitude = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        if (++digits > 10)
            return false;
        magnitude = magnitude * 10 + (*text - '0');
    }
    if (digits == 0 || *text != '\0')
        return false;
    long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    *number = (int)value;
    return true;
}

// Unlike the seventeen, a choice line stands alone: one that is damaged keeps its
// field's value and the lines after it are still read in their places.
static void readChoices(FILE* in, Preferences* prefs) {
    for (const ChoiceLine& choice : choiceLines) {
        const char unread[] = "x";
        char text[16];
        strcpy(text, unread);
        readText(in, text, sizeof text);
        int value;
        if (parseWholeNumber(text, &value) && choice.valid(value))
            prefs->*choice.field = value;
    }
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
    readChoices(in, prefs);
}
