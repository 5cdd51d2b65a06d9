// Start-up: the first run's files, the startup screen and the counting screen's layout.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

TEST(Startup, FirstRunWritesTheDefaultsShowsTheStartupScreenThenTheCountingScreen) {
    prepareDataFolder("");
    Morvick morvick;
    ASSERT_TRUE(morvick.start());

    HWND splash = waitForDialog(morvick.processId(), "");
    ASSERT_NE(splash, (HWND)NULL) << "no startup screen";
    // The clock starts when the polling finds the dialog, not when it opened, so the measured time
    // can be a little short of the real one. The limits below leave room for that.
    DWORD shownAt = GetTickCount();
    // IsWindowVisible is also false for a destroyed window, so hiding and closing both end this
    // wait.
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(splash); }))
        << "the startup screen stays open";
    DWORD shownFor = GetTickCount() - shownAt;
    EXPECT_GE(shownFor, 1200u);
    EXPECT_LE(shownFor, 4000u);

    ASSERT_TRUE(morvick.waitForMainWindow());
    struct Expected {
        const char* name;
        HWND control;
        RECT rect;
    } buttons[] = {
        {"Count", morvick.countButton, {510, 10, 590, 50}},
        {"Cancel", morvick.cancelButton, {600, 10, 680, 50}},
        {"Reset", morvick.resetButton, {690, 10, 770, 50}},
    };
    for (const Expected& button : buttons) {
        SCOPED_TRACE(button.name);
        RECT rect = rectIn(button.control, morvick.window);
        EXPECT_EQ(rect.left, button.rect.left);
        EXPECT_EQ(rect.top, button.rect.top);
        EXPECT_EQ(rect.right, button.rect.right);
        EXPECT_EQ(rect.bottom, button.rect.bottom);
    }
    RECT workArea = workAreaNow();
    RECT display = rectIn(morvick.display, morvick.window);
    EXPECT_EQ(display.left, 0);
    // The display begins where the buttons end, at 50.
    EXPECT_EQ(display.top, 50);
    EXPECT_EQ(display.right, workArea.right);
    EXPECT_EQ(morvick.displayText(), "0");
    EXPECT_FALSE(morvick.cancelEnabled());

    EXPECT_EQ(logEvents(), std::vector<std::string>{" - Session Start"});
    std::string stored = readWholeFile(preferencesPath());
    EXPECT_EQ(stored.substr(0, 98), SEVENTEEN_DEFAULT_LINES);
    EXPECT_EQ(stored, DEFAULT_PREFERENCES);
}

TEST(Startup, OnlyShowStartupScreenOneShowsTheStartupScreen) {
    // The 2 tells a test for exactly one from a test for anything but zero.
    for (const char* value : {"0", "2"}) {
        SCOPED_TRACE(std::string("showStartupScreen ") + value);
        prepareDataFolder(preferencesWith({{SHOW_STARTUP_SCREEN, value}}));
        Morvick morvick;
        ASSERT_TRUE(morvick.start());
        bool splashSeen = false;
        ASSERT_TRUE(waitUntil([&] {
            // Once set, the flag stays set, so a startup screen that has closed again before the
            // main window shows is still remembered. Looking only at the end would miss it.
            splashSeen = splashSeen || dialogOf(morvick.processId(), "") != NULL;
            return morvick.mainWindowShown();
        }));
        EXPECT_FALSE(splashSeen);
        EXPECT_TRUE(morvick.waitForMainWindow());
        EXPECT_EQ(morvick.displayText(), "0");
    }
}
