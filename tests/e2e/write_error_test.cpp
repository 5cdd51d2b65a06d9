// A data folder that cannot be written while the operator keeps counting: one error
// box at a time, and the counting never stops.
#include <gtest/gtest.h>

#include "tests/e2e/dialog_helpers.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

const char ERROR_CAPTION[] = "An unexpected error has occurred!";
const char LOG_ERROR_TEXT[] = "Cannot write to program log!";

bool answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
}

void blockDataFolder() {
    removeDataFolder();
    writeWholeFile(dataFolder(), "a file where the folder should be");
}

} // namespace

TEST(WriteError, CountsUnderAnOpenErrorBoxOpenNoSecondOneAndTheNextFailureShowsItAgain) {
    prepareDataFolder(quickPreferences({{COUNT_SOUND_ENABLED, "0"}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    blockDataFolder();

    for (int count = 1; count <= 50; count++) {
        SCOPED_TRACE("count " + std::to_string(count));
        ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton)) << "the count was lost";
        ASSERT_EQ(morvick.displayText(), std::to_string(count));
        // A click on a box that Wine is still activating can be lost.
        if (count == 1) {
            ASSERT_NE(waitForMessageBox(morvick.processId(), ERROR_CAPTION), (HWND)NULL);
        }
    }
    std::vector<HWND> boxes = messageBoxesOf(morvick.processId());
    ASSERT_EQ(boxes.size(), 1u) << "error boxes open after 50 counts";
    EXPECT_EQ(windowText(boxes[0]), ERROR_CAPTION);
    EXPECT_EQ(windowText(GetDlgItem(boxes[0], 0xFFFF)), LOG_ERROR_TEXT);
    EXPECT_TRUE(answers(morvick.window)) << "the program does not answer";

    clickOn(GetDlgItem(boxes[0], IDOK));
    ASSERT_TRUE(waitForClosed(boxes[0])) << "the box stays open";
    EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());

    ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton));
    EXPECT_EQ(morvick.displayText(), "51");
    HWND again = waitForMessageBox(morvick.processId(), ERROR_CAPTION);
    ASSERT_NE(again, (HWND)NULL) << "the next failure showed no box";
    settle();
    EXPECT_EQ(messageBoxesOf(morvick.processId()).size(), 1u);
    EXPECT_EQ(windowText(GetDlgItem(again, 0xFFFF)), LOG_ERROR_TEXT);
    clickOn(GetDlgItem(again, IDOK));
    ASSERT_TRUE(waitForClosed(again));

    // With the folder back, the next count is logged and nothing more is reported.
    removeDataFolder();
    CreateDirectoryA(dataFolder().c_str(), NULL);
    ASSERT_TRUE(morvick.bringToFront());
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    EXPECT_TRUE(waitUntil([] { return logEvents() == std::vector<std::string>{" - Count 52"}; }));
    EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}
