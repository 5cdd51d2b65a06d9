// libFuzzer target: the preferences reader must take any bytes without overrunning a
// field or reaching undefined behaviour, from a zero record and from the defaults.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "prefs/preferences.h"

static void checkTerminated(const char* field, size_t room) {
    if (memchr(field, '\0', room) == nullptr)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int start = 0; start < 2; start++) {
        Preferences prefs = {};
        if (start == 1)
            setDefaultsIn(&prefs);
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
    }
    return 0;
}
