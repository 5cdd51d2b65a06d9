// One copy at a time: a second copy tells the operator, hands over and leaves.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

// Starts real copies of the program on one data folder to see what a second copy does to a running
// first one. The first is launched and brought to a known state, and another window takes the
// foreground. The second is then started, its box is answered, and it must end with exit code 0
// before the first copy's window is checked. The answerer lives in a block of its own, so it works
// while that box is up.
TEST(SingleInstance, ASecondCopyShowsItsBoxBringsTheFirstForwardAndChangesNoFile) {
    prepareDataFolder(quickPreferences());
    Morvick first;
    ASSERT_TRUE(first.launch());
    ASSERT_TRUE(first.pressAndWaitForDisplay(VK_UP));
    std::string preferences = readWholeFile(preferencesPath());
    std::string log = readWholeFile(logPath());
    // The foreground is elsewhere, so that only the second copy can bring the first back.
    OtherWindow other;
    ASSERT_TRUE(other.activate());

    Morvick second;
    ASSERT_TRUE(second.start());
    std::vector<HWND> boxes;
    // The box is caught before an answerer exists, because an answered box would be gone before
    // its style could be read.
    ASSERT_TRUE(waitUntil([&] { return !(boxes = messageBoxesOf(second.processId())).empty(); }));
    EXPECT_TRUE(GetWindowLongA(boxes[0], GWL_EXSTYLE) & WS_EX_TOPMOST) << "not system-modal";
    std::vector<SeenBox> seen;
    {
        MessageBoxAnswerer answerer(second.processId());
        EXPECT_EQ(second.waitForExit(), 0u);
        seen = answerer.seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Attention");
    EXPECT_EQ(seen[0].text, "An instance of this program is already running.");
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == first.window; }))
        << "the first copy is not in the foreground";
    EXPECT_EQ(readWholeFile(preferencesPath()), preferences);
    EXPECT_EQ(readWholeFile(logPath()), log);
    EXPECT_EQ(first.displayText(), "1");

    first.close();
    ASSERT_EQ(first.waitForExit(), 0u);
    // With the first copy gone, a third starts without a box, and its display begins at 0 instead
    // of the earlier 1.
    Morvick third;
    ASSERT_TRUE(third.launch());
    EXPECT_TRUE(messageBoxesOf(third.processId()).empty());
    EXPECT_EQ(third.displayText(), "0");
}

// The help promises the running copy comes to the front; minimized, it is shown again.
TEST(SingleInstance, ASecondCopyRestoresAMinimizedFirstAndBringsItForward) {
    prepareDataFolder(quickPreferences());
    Morvick first;
    ASSERT_TRUE(first.launch());
    ShowWindow(first.window, SW_MINIMIZE);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(first.window) != FALSE; }));
    OtherWindow other;
    ASSERT_TRUE(other.activate());

    Morvick second;
    ASSERT_TRUE(second.start());
    {
        MessageBoxAnswerer answerer(second.processId());
        EXPECT_EQ(second.waitForExit(), 0u);
        EXPECT_EQ(answerer.seen().size(), 1u);
    }
    EXPECT_TRUE(waitUntil([&] { return !IsIconic(first.window); })) << "still minimized";
    EXPECT_TRUE(IsWindowVisible(first.window));
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == first.window; }))
        << "the first copy is not in the foreground";
    RECT shown;
    GetWindowRect(first.window, &shown);
    RECT area = workAreaNow();
    // The right edge stands for the full width, which holds while the work area begins at x = 0.
    EXPECT_EQ(shown.right - shown.left, area.right) << "not restored to its full size";
    first.close();
    EXPECT_EQ(first.waitForExit(), 0u);
}
