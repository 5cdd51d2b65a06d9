// libFuzzer target: the preferences reader must take any bytes without overrunning a
// field or reaching undefined behaviour, from a zero record and from the defaults; and
// whatever record it gives, the writer's file of that record must read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "prefs/preferences.h"

static void checkTerminated(const char* field, size_t room) {
    if (memchr(field, '\0', room) == nullptr)
        __builtin_trap();
}

static bool sameText(const char* a, const char* b) {
    return strcmp(a, b) == 0;
}

static bool sameRecord(const Preferences& a, const Preferences& b) {
    return a.showStartupScreen == b.showStartupScreen && a.loggingEnabled == b.loggingEnabled &&
           a.countSoundEnabled == b.countSoundEnabled &&
           a.cancelSoundEnabled == b.cancelSoundEnabled &&
           a.resetSoundEnabled == b.resetSoundEnabled && a.buttonsLeft == b.buttonsLeft &&
           a.buttonsTop == b.buttonsTop && a.counterTop == b.counterTop &&
           a.textColor == b.textColor && a.backgroundColor == b.backgroundColor &&
           a.fontHeight == b.fontHeight && a.fontWeight == b.fontWeight &&
           a.fontItalic == b.fontItalic && sameText(a.fontFace, b.fontFace) &&
           sameText(a.countWavFile, b.countWavFile) && sameText(a.cancelWavFile, b.cancelWavFile) &&
           sameText(a.resetWavFile, b.resetWavFile);
}

// Texts the writer cannot carry through a file of lines: a line feed ends the line, a
// carriage return at the end is taken for a line end, and white space or an empty text
// where the face begins is skipped with the numbers' trailing white space. The writer
// never gets such a face from the font chooser, and the record's texts never hold a
// line feed.
static bool writable(const Preferences& prefs) {
    const char* texts[] = {prefs.fontFace, prefs.countWavFile, prefs.cancelWavFile,
                           prefs.resetWavFile};
    for (const char* text : texts) {
        size_t length = strlen(text);
        if (strchr(text, '\n') != nullptr || (length > 0 && text[length - 1] == '\r'))
            return false;
    }
    unsigned char first = (unsigned char)prefs.fontFace[0];
    return first != '\0' && strchr(" \t\n\v\f\r", first) == nullptr;
}

// A complete file written from the record reads back as that record.
static void checkRoundTrip(const Preferences& prefs) {
    if (!writable(prefs))
        return;
    char bytes[4 * PATH_SIZE + 16 * 12];
    FILE* out = fmemopen(bytes, sizeof bytes, "wb");
    if (out == nullptr)
        return;
    bool written = writePreferences(out, prefs);
    long size = ftell(out);
    fclose(out);
    if (!written || size <= 0)
        __builtin_trap();
    FILE* in = fmemopen(bytes, (size_t)size, "rb");
    if (in == nullptr)
        return;
    Preferences back = {};
    readPreferences(in, &back);
    fclose(in);
    if (!sameRecord(back, prefs))
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int start = 0; start < 2; start++) {
        Preferences prefs = {};
        if (start == 1)
            setDefaultPreferences(&prefs);
        FILE* file =
            size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fopen("/dev/null", "rb");
        if (file == nullptr)
            return 0;
        readPreferences(file, &prefs);
        fclose(file);
        checkTerminated(prefs.fontFace, sizeof prefs.fontFace);
        checkTerminated(prefs.countWavFile, sizeof prefs.countWavFile);
        checkTerminated(prefs.cancelWavFile, sizeof prefs.cancelWavFile);
        checkTerminated(prefs.resetWavFile, sizeof prefs.resetWavFile);
        checkRoundTrip(prefs);
    }
    return 0;
}
