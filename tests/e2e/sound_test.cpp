// The count cue as it reaches the sound device: the built-in sound, a chosen file, none.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

namespace {

// Where the session's sound device writes what is played, as raw PCM. The device
// starts the file anew each time a sound opens it, so it holds the last sound alone.
std::string capturePath() {
    const char* path = getenv("MORVICK_TEST_AUDIO");
    return path != nullptr ? windowsPath(path) : "";
}

// -1 while there is no capture file.
long long captureSize() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(capturePath().c_str(), GetFileExInfoStandard, &data))
        return -1;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// Waits for a capture to appear and then to stop growing for half a second; the
// device may write a while after the sound started.
std::string finishedCapture() {
    if (!waitUntil([&] { return captureSize() > 0; }))
        return "";
    long long size = captureSize();
    DWORD stableSince = GetTickCount();
    waitUntil([&] {
        long long now = captureSize();
        if (now != size) {
            size = now;
            stableSince = GetTickCount();
        }
        return GetTickCount() - stableSince >= 500;
    });
    return readWholeFile(capturePath());
}

// The samples of a WAV file's data chunk.
std::string pcmOf(const std::string& wav) {
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t size = *(const uint32_t*)&wav[at + 4];
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return "";
}

// A mono 16-bit WAV file of a sine tone.
std::string toneWav(int rate, double seconds, double hertz) {
    std::string samples;
    int count = (int)(rate * seconds);
    for (int i = 0; i < count; i++) {
        int16_t value = (int16_t)(8000 * sin(2 * M_PI * hertz * i / rate));
        samples.append((const char*)&value, 2);
    }
    auto u32 = [](uint32_t v) { return std::string((const char*)&v, 4); };
    auto u16 = [](uint16_t v) { return std::string((const char*)&v, 2); };
    return "RIFF" + u32(36 + (uint32_t)samples.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32((uint32_t)samples.size()) +
           samples;
}

std::string fullPath(const std::string& name) {
    char path[MAX_PATH];
    GetFullPathNameA(name.c_str(), sizeof path, path, NULL);
    return path;
}

} // namespace

TEST(Sound, ACountPlaysTheBuiltInCueOrTheChosenFileOrNothing) {
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    std::string builtIn = pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/count.wav")));
    ASSERT_EQ(builtIn.size(), 8950u);
    std::string tone = toneWav(22050, 0.5, 440);
    ScratchFile toneFile(fullPath("tone.wav"), tone);
    const std::string& tonePath = toneFile.path;

    struct Case {
        const char* name;
        std::vector<PreferenceChange> preferences;
        std::string expectedPcm; // empty: nothing is played
    } cases[] = {
        {"no file selected: the built-in cue", {}, builtIn},
        {"a chosen file", {{COUNT_WAV_FILE, tonePath}}, pcmOf(tone)},
        {"count sound disabled", {{COUNT_SOUND_ENABLED, "0"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quickPreferences(c.preferences));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        DeleteFileA(capturePath().c_str());
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        if (c.expectedPcm.empty()) {
            Sleep(1500);
            EXPECT_EQ(captureSize(), -1) << "something was played";
            continue;
        }
        std::string captured = finishedCapture();
        EXPECT_EQ(captured.size(), c.expectedPcm.size());
        EXPECT_TRUE(captured == c.expectedPcm) << "the captured samples differ from the sound's";
    }
}
