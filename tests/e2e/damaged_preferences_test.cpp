// Settings files the program did not write: an empty one (what a power cut can leave)
// and one that Notepad saved with CRLF line ends. Either way the program counts as on
// the defaults: black digits on white, the count logged, the built-in cue played.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/sound_capture.h"
#include "tests/support/data_folder.h"

namespace {

std::string withCrlf(const std::string& text) {
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

} // namespace

TEST(DamagedPreferences, AnEmptyOrCrlfFileCountsInBlackOnWhiteLogsAndPlaysTheBuiltInCue) {
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    std::string builtIn = pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/count.wav")));
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"an empty file", ""},
        {"a file saved with CRLF line ends", withCrlf(quickPreferences())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeDataFolder();
        CreateDirectoryA(dataFolder().c_str(), NULL);
        writeWholeFile(preferencesPath(), c.file);
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());

        RECT display = rectIn(morvick.display, morvick.window);
        EXPECT_EQ(pixelAt(morvick.window, {10, 30}), RGB(255, 255, 255)) << "no white background";
        EXPECT_GT(countPixels(morvick.window, display, RGB(255, 255, 255)), 0);
        EXPECT_GT(countPixels(morvick.window, display, RGB(0, 0, 0)), 0) << "no black digits";

        clearCapture();
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        std::string captured = finishedCapture();
        EXPECT_EQ(captured.size(), builtIn.size());
        EXPECT_TRUE(captured == builtIn) << "the built-in count cue was not played";
        EXPECT_TRUE(waitUntil([] {
            std::vector<std::string> events = logEvents();
            return !events.empty() && events.back() == " - Count 1";
        })) << "the count was not logged";
        EXPECT_EQ(logEvents(), (std::vector<std::string>{" - Session Start", " - Count 1"}));
        // The program reads the file; it rewrites it only when it saves a change.
        EXPECT_EQ(readWholeFile(preferencesPath()), c.file);
    }
}
