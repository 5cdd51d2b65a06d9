// The counting screen on screens of 100%, 150% and 200% (96, 144 and 192 DPI): the
// buttons scale with the screen, a first start writes defaults scaled the same way,
// and at 96 DPI everything is as it always was.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

namespace {

struct Scale {
    DWORD dpi;
    int width, height, step; // the buttons
    // The defaults a first start writes: buttons from left and top, display top, font.
    const char* left;
    const char* top;
    const char* counterTop;
    const char* fontHeight;
};

void PrintTo(const Scale& scale, std::ostream* out) {
    *out << scale.dpi << " DPI";
}

const Scale kScales[] = {
    {96, 80, 40, 90, "510", "10", "50", "500"},
    {144, 120, 60, 135, "765", "15", "75", "750"},
    {192, 160, 80, 180, "1020", "20", "100", "1000"},
};

class ScreenScale : public testing::TestWithParam<Scale> {};

TEST_P(ScreenScale, TheButtonsAreScaledFromTheFilesPositions) {
    const Scale& scale = GetParam();
    ScreenDpi dpi(scale.dpi);
    prepareDataFolder(quickPreferences({{BUTTONS_LEFT, "100"}, {BUTTONS_TOP, "7"}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND buttons[] = {morvick.countButton, morvick.cancelButton, morvick.resetButton};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE("button " + std::to_string(i));
        RECT rect = rectIn(buttons[i], morvick.window);
        // The file's positions are pixels on the screen, as they were written.
        EXPECT_EQ(rect.left, 100 + scale.step * i);
        EXPECT_EQ(rect.top, 7);
        EXPECT_EQ(rect.right - rect.left, scale.width);
        EXPECT_EQ(rect.bottom - rect.top, scale.height);
    }
    EXPECT_EQ(rectIn(morvick.display, morvick.window).top, 50);
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}

TEST_P(ScreenScale, AFirstStartWritesTheDefaultsScaledToTheScreen) {
    const Scale& scale = GetParam();
    ScreenDpi dpi(scale.dpi);
    prepareDataFolder("");
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    if (scale.dpi == 96) {
        EXPECT_EQ(readWholeFile(preferencesPath()), DEFAULT_PREFERENCES) << "not byte for byte";
    }
    EXPECT_EQ(readWholeFile(preferencesPath()), preferencesWith({{BUTTONS_LEFT, scale.left},
                                                                 {BUTTONS_TOP, scale.top},
                                                                 {COUNTER_TOP, scale.counterTop},
                                                                 {FONT_HEIGHT, scale.fontHeight}}));
    RECT count = rectIn(morvick.countButton, morvick.window);
    EXPECT_EQ(count.left, atoi(scale.left));
    EXPECT_EQ(count.top, atoi(scale.top));
    EXPECT_EQ(rectIn(morvick.display, morvick.window).top, atoi(scale.counterTop));
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScreenScale, testing::ValuesIn(kScales),
                         [](const testing::TestParamInfo<Scale>& info) {
                             return "At" + std::to_string(info.param.dpi);
                         });

} // namespace
