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

// WM_NULL asks for no action, so a nonzero return means only that the window's thread handled a
// message within two seconds. The result value itself is not used.
bool answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
}

// Puts a plain file where the folder was, so that no path below it can be opened or created. The
// folder has to go first, since a file cannot take the name of an existing folder.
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
            // Waiting here also makes sure that counts 2 to 50 are made with the box already open.
            ASSERT_NE(waitForMessageBox(morvick.processId(), ERROR_CAPTION), (HWND)NULL);
        }
    }
    std::vector<HWND> boxes = messageBoxesOf(morvick.processId());
    ASSERT_EQ(boxes.size(), 1u) << "error boxes open after 50 counts";
    EXPECT_EQ(windowText(boxes[0]), ERROR_CAPTION);
    // The text of a message box is a static control with the id -1, which is 0xFFFF in 16 bits.
    EXPECT_EQ(windowText(GetDlgItem(boxes[0], 0xFFFF)), LOG_ERROR_TEXT);
    // Asked while the box is still open, when the main window has to go on handling messages.
    EXPECT_TRUE(answers(morvick.window)) << "the program does not answer";

    clickOn(GetDlgItem(boxes[0], IDOK));
    ASSERT_TRUE(waitForClosed(boxes[0])) << "the box stays open";
    EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());

    // The first box is closed by now, so this failure has to be reported anew.
    ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton));
    EXPECT_EQ(morvick.displayText(), "51");
    HWND again = waitForMessageBox(morvick.processId(), ERROR_CAPTION);
    ASSERT_NE(again, (HWND)NULL) << "the next failure showed no box";
    // A second box would need a moment to appear, so the boxes are counted only after this.
    settle();
    EXPECT_EQ(messageBoxesOf(morvick.processId()).size(), 1u);
    EXPECT_EQ(windowText(GetDlgItem(again, 0xFFFF)), LOG_ERROR_TEXT);
    clickOn(GetDlgItem(again, IDOK));
    ASSERT_TRUE(waitForClosed(again));
    // None of the 51 counts was dropped: the 50 made under the first box wait along with the last
    // one.
    EXPECT_TRUE(waitUntil([&] {
        return windowText(morvick.window) == "Morvick - 51 counts not yet in the log";
    })) << windowText(morvick.window);

    // With the folder back, the next count is logged after every count that waited, and
    // nothing more is reported.
    removeDataFolder();
    // blockDataFolder left a file under this name, and CreateDirectoryA fails while the name is
    // taken.
    CreateDirectoryA(dataFolder().c_str(), NULL);
    ASSERT_TRUE(morvick.bringToFront());
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    std::vector<std::string> counts;
    for (int count = 1; count <= 52; count++)
        counts.push_back(" - Count " + std::to_string(count));
    // The list starts at count 1 with no session start, as that line went with the folder that was
    // removed. Whole lists are compared, so a log written only in part just keeps the wait going.
    EXPECT_TRUE(waitUntil([&] { return logEvents() == counts; }));
    EXPECT_TRUE(waitUntil([&] { return windowText(morvick.window) == "Morvick"; }));
    EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}

namespace {

// The local time in 19 characters, laid out like the start of a log line. The fields are padded
// with zeros (hour 7 is "07"), so comparing two such strings as text compares their times.
std::string timestampNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    wsprintfA(text, "%.2d-%.2d-%.2d %.2d:%.2d:%.2d", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    return text;
}

// Both ends are included: 4 and 6 give three events. A first above last gives none.
std::vector<std::string> countEvents(int first, int last) {
    std::vector<std::string> events;
    for (int count = first; count <= last; count++)
        events.push_back(" - Count " + std::to_string(count));
    return events;
}

// The first list is taken by value and extended, so the caller's own stays as it was, and a result
// can be assigned back to the list it was made from.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// A spreadsheet opened on the log while counting: every count made meanwhile, by click
// (under the error box too) or key, reaches the log once the hold ends, by itself, in
// order and with the time it was made.
TEST(WriteError, CountsMadeWhileTheLogIsHeldReachTheLogWithTheirOwnTimesWhenItIsFree) {
    prepareDataFolder(quickPreferences({{COUNT_SOUND_ENABLED, "0"}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    for (int count = 1; count <= 3; count++)
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    // The session start and three counts must be in the log before it is held. Otherwise they
    // would join the waiting lines and the 20 expected in the title would be wrong.
    ASSERT_TRUE(waitUntil([] { return logEvents().size() == 4u; }));
    std::string releasedAt;
    {
        HeldFile held(logPath());
        ASSERT_TRUE(held.held());
        for (int count = 4; count <= 13; count++) {
            ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton));
            if (count == 4) {
                // The other nine clicks are made under this box, so exactly one box is expected
                // after them.
                ASSERT_NE(waitForMessageBox(morvick.processId(), ERROR_CAPTION), (HWND)NULL);
            }
        }
        std::vector<HWND> boxes = messageBoxesOf(morvick.processId());
        ASSERT_EQ(boxes.size(), 1u);
        // This box is answered by hand, before the answerer starts, because the clicks above
        // needed it to stay open.
        clickOn(GetDlgItem(boxes[0], IDOK));
        ASSERT_TRUE(waitForClosed(boxes[0]));
        // A key works only while no box is open: its own box is answered before the next.
        MessageBoxAnswerer answerer(morvick.processId());
        for (int count = 14; count <= 23; count++) {
            ASSERT_TRUE(waitUntil([&] { return messageBoxesOf(morvick.processId()).empty(); }));
            ASSERT_TRUE(morvick.bringToFront());
            ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP)) << "count " << count;
        }
        // Ten clicks and ten keys, counts 4 to 23, make the 20.
        EXPECT_TRUE(waitUntil([&] {
            return windowText(morvick.window) == "Morvick - 20 counts not yet in the log";
        })) << windowText(morvick.window);
        // Log times are in whole seconds, so the release has to fall in a later second than the
        // last count. A count at 10.9 seconds is stamped 10, and 1.1 seconds later the clock reads
        // 12.
        Sleep(1100);
        releasedAt = timestampNow();
    }
    std::vector<std::string> expected = joined({" - Session Start"}, countEvents(1, 23));
    // No key or click prompts the writing here, so the wait is given its own limit of 8 seconds.
    EXPECT_TRUE(waitUntil([&] { return logEvents() == expected; }, 8000))
        << "the waiting counts did not reach the log by themselves";
    EXPECT_TRUE(waitUntil([&] { return windowText(morvick.window) == "Morvick"; }));
    ASSERT_TRUE(morvick.bringToFront());
    for (int count = 24; count <= 28; count++)
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    expected = joined(expected, countEvents(24, 28));
    EXPECT_TRUE(waitUntil([&] { return logEvents() == expected; }));
    std::vector<std::string> lines = linesOf(readWholeFile(logPath()));
    ASSERT_EQ(lines.size(), expected.size());
    // Equal times are allowed, since several counts can fall within one second.
    for (size_t i = 1; i < lines.size(); i++)
        EXPECT_LE(lines[i - 1].substr(0, 19), lines[i].substr(0, 19)) << "line " << i;
    for (size_t i = 4; i <= 23; i++)
        EXPECT_LT(lines[i].substr(0, 19), releasedAt) << "count " << i << " has its write's time";
    EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}

// The session ends while the log is still held: its lines are kept beside the log, the
// box says so, and the next start puts them into the log before its own.
TEST(WriteError, ASessionEndedWhileTheLogIsHeldHasItsLinesPutInByTheNextStart) {
    prepareDataFolder(quickPreferences({{COUNT_SOUND_ENABLED, "0"}}));
    std::string unwritten = dataFolder() + "\\morvicklog-unwritten.txt";
    {
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        // The session start has to be in the log before the hold, or it would turn up among the
        // kept lines.
        ASSERT_TRUE(waitUntil([] { return logEvents().size() == 1u; }));
        HeldFile held(logPath());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer(morvick.processId());
        for (int count = 1; count <= 3; count++) {
            ASSERT_TRUE(morvick.bringToFront());
            ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        }
        morvick.close();
        EXPECT_EQ(morvick.waitForExit(), 0u);
        std::vector<SeenBox> boxes = answerer.seen();
        ASSERT_FALSE(boxes.empty());
        // The counts may have brought up boxes of their own, so only the last one is compared with
        // the message for the session's end.
        EXPECT_EQ(boxes.back().text,
                  "Cannot write to program log! The lines not yet in it are kept in "
                  "morvicklog-unwritten.txt in the data folder, and the next start adds them "
                  "to the log.");
        std::vector<std::string> kept;
        // Drops the 19 characters of the time, which differ from run to run.
        for (const std::string& line : linesOf(readWholeFile(unwritten)))
            kept.push_back(line.substr(19));
        // The session end could not be logged either, so it is kept after the three counts.
        EXPECT_EQ(kept, joined(countEvents(1, 3), {" - Session End"}));
    }
    // The block above has ended, and with it the first session and the hold on the log.
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    std::vector<std::string> expected = joined(joined({" - Session Start"}, countEvents(1, 3)),
                                               {" - Session End", " - Session Start"});
    EXPECT_TRUE(waitUntil([&] { return logEvents() == expected; }));
    // Were the file still there, a later start could add the same lines again.
    EXPECT_FALSE(fileExists(unwritten));
    EXPECT_TRUE(waitUntil([&] { return windowText(morvick.window) == "Morvick"; }));
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
}
