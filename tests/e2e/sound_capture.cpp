/*
 * Reads back what the program played by watching the size of a capture file, and builds and parses
 * the WAV data it is compared with. The path comes from the environment on each call; if it is
 * unset, the name is empty, the size is -1 and finishedCapture returns nothing once its wait gives
 * up. A test has to call clearCapture before the sound it wants, or an earlier capture could be
 * taken for it.
 */
#include "tests/e2e/sound_capture.h"

#include <windows.h>

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

std::string capturePath() {
    const char* path = getenv("MORVICK_TEST_AUDIO");
    return path != nullptr ? windowsPath(path) : "";
}

void clearCapture() {
    DeleteFileA(capturePath().c_str());
}

long long captureSize() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(capturePath().c_str(), GetFileExInfoStandard, &data))
        return -1;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

std::string finishedCapture() {
    if (!waitUntil([&] { return captureSize() > 0; }))
        return "";
    // The device may go on writing a while after the sound started.
    long long size = captureSize();
    DWORD stableSince = GetTickCount();
    waitUntil([&] {
        long long now = captureSize();
        if (now != size) {
            size = now;
            stableSince = GetTickCount();
        }
        // The unsigned difference stays right even when the tick count wraps to zero.
        return GetTickCount() - stableSince >= 500;
    });
    return readWholeFile(capturePath());
}

std::string toneWav(double seconds, double hertz) {
    const int rate = 22050;
    std::string samples;
    for (int i = 0; i < (int)(rate * seconds); i++) {
        int16_t value = (int16_t)(8000 * sin(2 * M_PI * hertz * i / rate));
        samples.append((const char*)&value, 2);
    }
    auto u32 = [](uint32_t v) { return std::string((const char*)&v, 4); };
    auto u16 = [](uint16_t v) { return std::string((const char*)&v, 2); };
    // The RIFF size leaves out its own first 8 bytes: 8 for "WAVEfmt ", 4 for the format size, 16
    // of format fields and 8 for the data header make 36.
    return "RIFF" + u32(36 + (uint32_t)samples.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32((uint32_t)samples.size()) +
           samples;
}

std::string pcmOf(const std::string& wav) {
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t size = *(const uint32_t*)&wav[at + 4];
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, size);
        // Chunks start at even offsets, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return "";
}

std::string fullPathOf(const std::string& name) {
    char path[MAX_PATH];
    GetFullPathNameA(name.c_str(), sizeof path, path, NULL);
    return path;
}
