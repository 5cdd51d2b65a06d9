// The count cue as it reaches the sound device: the built-in sound, a chosen file, none.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/sound_capture.h"
#include "tests/support/data_folder.h"

TEST(Sound, ACountPlaysTheBuiltInCueOrTheChosenFileOrNothing) {
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    std::string builtIn = pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/count.wav")));
    ASSERT_EQ(builtIn.size(), 8950u);
    std::string tone = toneWav(0.5, 440);
    ScratchFile toneFile(fullPathOf("tone.wav"), tone);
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
    // Each case launches its own process, after its preferences have been written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quickPreferences(c.preferences));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        // Cleared after the launch and just before the key, so that only this count's sound can be
        // in the capture. A leftover file would also fail the silent case, which expects -1.
        clearCapture();
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        if (c.expectedPcm.empty()) {
            // Silence gives nothing to wait for, so a late sound gets a fixed time to show up.
            Sleep(1500);
            EXPECT_EQ(captureSize(), -1) << "something was played";
            continue;
        }
        std::string captured = finishedCapture();
        EXPECT_EQ(captured.size(), c.expectedPcm.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes;
        // the size check above already shows a capture cut short.
        EXPECT_TRUE(captured == c.expectedPcm) << "the captured samples differ from the sound's";
    }
}
