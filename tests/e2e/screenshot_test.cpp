// Pictures of the counting screen, kept in the build tree for a person to look at.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

static void saveCountingScreen(const std::string& preferences, const char* file) {
    prepareDataFolder(preferences);
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // The digits are drawn once the window has settled after its activation.
    ASSERT_TRUE(waitUntil([&] {
        RECT display = rectIn(morvick.display, morvick.window);
        return countPixels(morvick.window, display, RGB(0, 0, 0)) > 0;
    }));
    DeleteFileA(file);
    ASSERT_TRUE(saveScreenshot(morvick.window, file));
    std::string bmp = readWholeFile(file);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
}

TEST(Screenshot, TheCountingScreenWithTheDefaultsIsSaved) {
    saveCountingScreen(quickPreferences(), "morvick-defaults.bmp");
}

// At 200%. The positions fit the test display's 1280 x 1024 (a first start's 1020
// there would put the Reset button past its edge).
TEST(Screenshot, TheCountingScreenAt192DpiIsSaved) {
    ScreenDpi dpi(192);
    saveCountingScreen(quickPreferences({{BUTTONS_LEFT, "420"},
                                         {BUTTONS_TOP, "20"},
                                         {COUNTER_TOP, "100"},
                                         {FONT_HEIGHT, "800"}}),
                       "morvick-192dpi.bmp");
}
