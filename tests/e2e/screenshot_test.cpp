// A picture of the counting screen with the default settings, kept in the build tree
// for a person to look at.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

TEST(Screenshot, TheCountingScreenWithTheDefaultsIsSaved) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // The digits are drawn once the window has settled after its activation.
    ASSERT_TRUE(waitUntil([&] {
        RECT display = rectIn(morvick.display, morvick.window);
        return countPixels(morvick.window, display, RGB(0, 0, 0)) > 0;
    }));
    DeleteFileA("morvick-defaults.bmp");
    ASSERT_TRUE(saveScreenshot(morvick.window, "morvick-defaults.bmp"));
    std::string bmp = readWholeFile("morvick-defaults.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
}
