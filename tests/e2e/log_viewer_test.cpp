// The log viewer on the real program: the entries it shows for the log as it is, its
// Delete log and Browse log folder buttons, and the ways to open and close it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

#include "tests/e2e/dialog_helpers.h"
#include "res/resource.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

// Runs the real program on logs written beforehand and compares the list in its viewer with
// entries worked out here. A test prepares the data folder, writes the log, launches the program,
// opens the viewer and reads the list back. earlierRuns gives a small log and writeBigLog an
// oversized one, both with the entries that the viewer must show. The log has to be on disk before
// the viewer opens. Most cases turn logging off, so that the run adds no line of its own to the
// expected ones.
const char EMPTY_LOG[] = "The program log is empty.";
const char DELETE_QUESTION[] = "Delete the program log? All of its entries will be lost.";

// Without logging the program adds nothing to the log a case writes.
std::string withoutLogging() {
    return quickPreferences({{LOGGING_ENABLED, "0"}});
}

HWND openViewer(Morvick& morvick) {
    return openWithKey(morvick, VK_F3, "View Program Log");
}

// F3 on a log that takes seconds to show.
HWND openViewerOnABigLog(Morvick& morvick) {
    pressKey(VK_F3);
    return waitForDialog(morvick.processId(), "View Program Log", 6 * WAIT_MS);
}

// Two earlier runs, with a line ended by CRLF, an empty line, a line of 5,000
// characters, enough lines to need scrolling, and a last line cut short without its
// line feed.
struct WrittenLog {
    // The exact content of the file, line endings included.
    std::string bytes;
    // The same lines in file order without their endings, as the list must show them.
    std::vector<std::string> entries;
};

WrittenLog earlierRuns() {
    WrittenLog log;
    // Adds a line to both sides at once, so that the file and the expected entries cannot drift
    // apart. The ending goes into the bytes alone.
    auto line = [&log](const std::string& text, const char* ending = "\n") {
        log.bytes += text + ending;
        log.entries.push_back(text);
    };
    line("2026-03-01 09:00:00 - Session Start");
    line("2026-03-01 09:00:05 - Count 1", "\r\n");
    // An empty line is an entry too: the list must show an empty string at index 2 instead of
    // skipping it.
    line("");
    std::string longLine = "2026-03-01 09:00:06 - Count 2 ";
    // Pads to exactly 5,000 characters whatever the prefix: here 30 characters of prefix and 4,970
    // of filling.
    longLine += std::string(5000 - longLine.size(), 'x');
    line(longLine);
    line("2026-03-01 09:10:00 - Session End");
    line("2026-03-02 08:00:00 - Session Start");
    // With the six lines above and the one below, these 80 make 87 entries.
    for (int i = 1; i <= 80; i++)
        line("2026-03-02 08:01:00 - Count " + std::to_string(i));
    line("2026-03-02 08:02:00 - Reset Counter to 0", "");
    return log;
}

// What a list shows, one entry a line, long entries shortened, for a failure message.
std::string shown(const std::vector<std::string>& entries) {
    // An entry of more than 60 characters is cut to 60 and followed by its full size, so the line
    // of 5,000 characters ends in "...(5000)" and a failure message stays readable.
    std::string text;
    for (const std::string& entry : entries)
        text +=
            (entry.size() > 60 ? entry.substr(0, 60) + "...(" + std::to_string(entry.size()) + ")"
                               : entry) +
            "\n";
    return text;
}

// Esc must leave the viewer open.
void expectEscKeepsItOpen(HWND viewer) {
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // failure recorded.
    ASSERT_TRUE(bringToFront(viewer));
    pressKey(VK_ESCAPE);
    // An ignored key gives no sign to wait for, so the program gets time to react before the
    // viewer is looked at.
    settle();
    EXPECT_TRUE(IsWindowVisible(viewer)) << "Esc closed the viewer";
}

void closeWithOk(HWND viewer) {
    clickOn(GetDlgItem(viewer, IDOK));
    EXPECT_TRUE(waitForClosed(viewer)) << "OK did not close the viewer";
}

// Callback for EnumWindows. lParam carries the address of the caller's set, which must live until
// the enumeration ends. The TRUE at the end keeps the enumeration going; FALSE would stop it at
// that window.
BOOL CALLBACK collectVisible(HWND window, LPARAM lParam) {
    if (IsWindowVisible(window))
        ((std::set<HWND>*)lParam)->insert(window);
    return TRUE;
}

std::set<HWND> visibleTopWindows() {
    std::set<HWND> windows;
    // EnumWindows returns after its last callback, so the local set is complete here and its
    // address is not used afterwards.
    EnumWindows(collectVisible, (LPARAM)&windows);
    return windows;
}

// The most of a line that an entry shows.
const size_t ENTRY_LIMIT = 65536;

// A log too big to build in memory, written line by line: line(i) is the i-th line
// with its ending. Returns the entries the viewer must show.
std::vector<std::string> writeBigLog(int lines, const std::function<std::string(int)>& line) {
    std::vector<std::string> entries;
    // Binary mode keeps the C runtime from turning each line feed into CRLF, which would change
    // the very endings that the cases are about.
    FILE* file = fopen(logPath().c_str(), "wb");
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the null file is handled by the return below.
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return entries;
    for (int i = 0; i < lines; i++) {
        std::string text = line(i);
        EXPECT_EQ(fwrite(text.data(), 1, text.size(), file), text.size());
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // A carriage return before the line feed, or at the end of the file, belongs to the
        // ending. In a text of more than 65,537 characters it lies past the limit, and the cut
        // below drops it with the rest.
        if (!text.empty() && text.back() == '\r' && text.size() <= ENTRY_LIMIT + 1)
            text.pop_back();
        entries.push_back(text.substr(0, ENTRY_LIMIT));
    }
    // Closing flushes what is still buffered, so a disk that filled up may show itself here first.
    EXPECT_EQ(fclose(file), 0);
    return entries;
}

// A line of the given length that says where it starts, with its ending after it.
std::string longLine(const std::string& start, size_t length, const char* ending = "\n") {
    std::string text = start;
    // The letter depends on its position (index 30 gives 'e', index 31 'f'), so text that was cut
    // or joined at the wrong place differs from the expected one, which a single repeated letter
    // would hide. A start that is already long enough gets no filling.
    for (size_t at = text.size(); at < length; at++)
        text += (char)('a' + at % 26);
    return text + ending;
}

} // namespace

// Each case compares the viewer's list with what writeBigLog worked out while writing the file.
// The folder is prepared anew for each case, and the program is ended before the next one begins.
TEST(LogViewer, GiantLinesShowTheirFirst64KilobytesWithTheNewestInView) {
    struct Case {
        const char* name;
        int lines;
        std::function<std::string(int)> line;
    } cases[] = {
        {"one line of 50 MB", 1,
         [](int) { return longLine("2026-03-01 09:00:00 - Count 1 ", 50u << 20); }},
        {"1,000 lines of 200 KB", 1000,
         [](int i) {
             // 200u << 10 is 204,800 characters, so an entry shows a little less than the first
             // third of its line. The number at the start tells the lines apart.
             return longLine("2026-03-01 09:00:00 - Count " + std::to_string(i + 1) + " ",
                             200u << 10);
         }},
        {"lines at the limit, with CRLF and without a last line feed", 5,
         [](int i) {
             // By the rule in writeBigLog, the first line of 65,536 and the third of 65,535 appear
             // whole without their CRLF. The second and fourth, of 65,537, lose their last
             // character. The fifth, 196,608 characters and a lone carriage return at the end of
             // the file, shows its first third.
             const std::pair<size_t, const char*> lines[] = {{ENTRY_LIMIT, "\r\n"},
                                                             {ENTRY_LIMIT + 1, "\r\n"},
                                                             {ENTRY_LIMIT - 1, "\r\n"},
                                                             {ENTRY_LIMIT + 1, "\n"},
                                                             {3 * ENTRY_LIMIT, "\r"}};
             return longLine("line " + std::to_string(i) + " ", lines[i].first, lines[i].second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(withoutLogging());
        std::vector<std::string> expected = writeBigLog(c.lines, c.line);
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND viewer = openViewerOnABigLog(morvick);
        ASSERT_NE(viewer, (HWND)NULL) << "no viewer";
        HWND list = GetDlgItem(viewer, IDC_LOGLIST);
        std::vector<std::string> entries = listEntries(list);
        ASSERT_EQ(entries.size(), expected.size()) << shown(entries);
        for (size_t i = 0; i < entries.size(); i++) {
            // Sizes come first, so that a wrong cut is reported as two numbers. The texts are
            // compared as a bool, because ASSERT_EQ would print both giant strings.
            ASSERT_EQ(entries[i].size(), expected[i].size()) << "entry " << i;
            ASSERT_TRUE(entries[i] == expected[i]) << "entry " << i << ": " << shown({entries[i]});
        }
        EXPECT_TRUE(newestEntryVisible(list))
            << "top entry " << SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        closeWithOk(viewer);
        morvick.close();
        EXPECT_EQ(morvick.waitForExit(), 0u);
    }
    removeDataFolder();
}

// One running program goes through the cases in turn, so each opening after the first also shows
// that the viewer comes up again after the previous way of closing it.
TEST(LogViewer, F3AndTheMenuShowEachLogLineOldestFirstWithTheNewestInView) {
    WrittenLog log = earlierRuns();
    prepareDataFolder(withoutLogging());
    writeWholeFile(logPath(), log.bytes);
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void(HWND)> close;
    } cases[] = {
        {"F3, closed with OK", [] { pressKey(VK_F3); }, closeWithOk},
        {"Settings > View Program Log, closed with the close box",
         [&morvick] { morvick.chooseMenu(1, 0); },
         [](HWND viewer) {
             clickCloseBoxOf(viewer);
             EXPECT_TRUE(waitForClosed(viewer)) << "the close box did not close the viewer";
         }},
        {"F3, closed with Enter after the Esc", [] { pressKey(VK_F3); },
         [](HWND viewer) {
             // The key goes to the window in front. That is the viewer, because
             // expectEscKeepsItOpen brought it there just before.
             pressKey(VK_RETURN);
             EXPECT_TRUE(waitForClosed(viewer)) << "Enter did not close the viewer";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys and the menu need the main window in front, which the viewer of the previous
        // case had taken.
        ASSERT_TRUE(morvick.bringToFront());
        c.open();
        HWND viewer = waitForDialog(morvick.processId(), "View Program Log");
        ASSERT_NE(viewer, (HWND)NULL) << "no viewer";
        HWND list = GetDlgItem(viewer, IDC_LOGLIST);
        std::vector<std::string> entries = listEntries(list);
        EXPECT_EQ(entries.size(), log.entries.size());
        EXPECT_TRUE(entries == log.entries) << shown(entries);
        EXPECT_TRUE(newestEntryVisible(list))
            << "top entry " << SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        expectEscKeepsItOpen(viewer);
        c.close(viewer);
    }
    // The main window has its keys again.
    ASSERT_TRUE(morvick.bringToFront());
    EXPECT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
}

TEST(LogViewer, AMissingOrEmptyLogShowsThatItIsEmpty) {
    struct Case {
        const char* name;
        bool writeLog;
    } cases[] = {{"no log file", false}, {"an empty log file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logging must be off here: a Session Start line would fill the log before the viewer
        // could show it as empty.
        prepareDataFolder(withoutLogging());
        if (c.writeLog)
            writeWholeFile(logPath(), "");
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND viewer = openViewer(morvick);
        ASSERT_NE(viewer, (HWND)NULL);
        std::vector<std::string> entries = listEntries(GetDlgItem(viewer, IDC_LOGLIST));
        EXPECT_EQ(shown(entries), shown({EMPTY_LOG}));
        closeWithOk(viewer);
    }
}

TEST(LogViewer, ALogThatCannotBeReadSaysSoWithTheSystemsReason) {
    prepareDataFolder(withoutLogging());
    writeWholeFile(logPath(), earlierRuns().bytes);
    // Held from before the launch to the end of the test, so the file cannot be read at the moment
    // the viewer opens.
    HeldFile held(logPath());
    ASSERT_TRUE(held.held());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND viewer = openViewer(morvick);
    ASSERT_NE(viewer, (HWND)NULL);
    std::vector<std::string> entries = listEntries(GetDlgItem(viewer, IDC_LOGLIST));
    // Fatal, because the two entries are indexed below.
    ASSERT_EQ(entries.size(), 2u) << shown(entries);
    EXPECT_EQ(entries[0], "The program log cannot be read.");
    // The wording of the reason is the system's and may differ between systems, so something other
    // than spaces and line breaks is enough.
    EXPECT_NE(entries[1].find_first_not_of(" \r\n"), std::string::npos) << "no reason given";
    closeWithOk(viewer);
}

TEST(LogViewer, DeleteAsksWithNoAsTheDefaultAndYesEmptiesTheLogUntilTheNextCount) {
    WrittenLog log = earlierRuns();
    prepareDataFolder(quickPreferences());
    // Ended, so that this run's start is a line of its own.
    writeWholeFile(logPath(), log.bytes + "\n");
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND viewer = openViewer(morvick);
    ASSERT_NE(viewer, (HWND)NULL);
    HWND list = GetDlgItem(viewer, IDC_LOGLIST);
    std::vector<std::string> before = listEntries(list);
    // The 87 entries written above and the Session Start line of this launch make 88.
    ASSERT_EQ(before.size(), log.entries.size() + 1) << "the log and this run's start";

    struct Case {
        const char* name;
        bool clickYes; // else Enter
        bool deleted;
    } cases[] = {{"Enter answers No", false, false}, {"Yes", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickOn(GetDlgItem(viewer, IDC_DELETELOG));
        HWND box = waitForMessageBox(morvick.processId(), "Delete log");
        ASSERT_NE(box, (HWND)NULL) << "no question";
        EXPECT_EQ(windowText(GetDlgItem(box, MESSAGE_BOX_TEXT)), DELETE_QUESTION);
        ASSERT_NE(GetDlgItem(box, IDYES), (HWND)NULL);
        ASSERT_NE(GetDlgItem(box, IDNO), (HWND)NULL);
        if (c.clickYes) {
            clickOn(GetDlgItem(box, IDYES));
        } else {
            ASSERT_TRUE(bringToFront(box));
            // No button is chosen beforehand, so Enter presses the default one. The log staying in
            // place shows that this is No.
            pressKey(VK_RETURN);
        }
        ASSERT_TRUE(waitForClosed(box)) << "the question stays open";
        settle();
        // After Yes the file itself must be gone, not merely empty.
        EXPECT_EQ(fileExists(logPath()), !c.deleted);
        std::vector<std::string> entries = listEntries(list);
        if (c.deleted)
            EXPECT_EQ(shown(entries), shown({EMPTY_LOG}));
        else
            EXPECT_TRUE(entries == before) << shown(entries);
        EXPECT_TRUE(IsWindowVisible(viewer));
        EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty()) << "an unexpected box";
    }
    closeWithOk(viewer);
    ASSERT_TRUE(morvick.bringToFront());
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    ASSERT_TRUE(waitUntil([] { return fileExists(logPath()); })) << "the count made no log";
    // The new log begins with the count: deleting the old one does not bring back a Session Start
    // line for the running session.
    EXPECT_EQ(logEvents(), std::vector<std::string>{" - Count 1"});
}

TEST(LogViewer, ADeleteThatFailsSaysSoAndKeepsTheEntries) {
    WrittenLog log = earlierRuns();
    prepareDataFolder(withoutLogging());
    writeWholeFile(logPath(), log.bytes);
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND viewer = openViewer(morvick);
    ASSERT_NE(viewer, (HWND)NULL);
    HWND list = GetDlgItem(viewer, IDC_LOGLIST);
    {
        // The hold begins after the viewer has read the log, so the deletion is what fails. It
        // ends with the block, before the file is looked at again.
        HeldFile held(logPath());
        ASSERT_TRUE(held.held());
        clickOn(GetDlgItem(viewer, IDC_DELETELOG));
        HWND question = waitForMessageBox(morvick.processId(), "Delete log");
        ASSERT_NE(question, (HWND)NULL) << "no question";
        clickOn(GetDlgItem(question, IDYES));
        HWND error = waitForMessageBox(morvick.processId(), "View Program Log");
        ASSERT_NE(error, (HWND)NULL) << "no error box";
        std::string text = windowText(GetDlgItem(error, MESSAGE_BOX_TEXT));
        // rfind from position 0 can match at the very start alone, which makes this a test of the
        // prefix. What follows it is left open.
        EXPECT_EQ(text.rfind("Unable to delete the program log.", 0), 0u) << text;
        clickOn(GetDlgItem(error, IDOK));
        ASSERT_TRUE(waitForClosed(error));
    }
    EXPECT_TRUE(fileExists(logPath()));
    std::vector<std::string> entries = listEntries(list);
    EXPECT_TRUE(entries == log.entries) << shown(entries);
    EXPECT_TRUE(IsWindowVisible(viewer));
    closeWithOk(viewer);
}

// Wine opens a folder with its explorer, whose window has the folder's name as its
// caption; it is closed again.
TEST(LogViewer, BrowseLogFolderOpensTheFolderMakingAMissingOneFirst) {
    struct Case {
        const char* name;
        bool removeFolder;
    } cases[] = {{"the folder exists", false}, {"the folder is missing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(withoutLogging());
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND viewer = openViewer(morvick);
        ASSERT_NE(viewer, (HWND)NULL);
        if (c.removeFolder) {
            // Removed while the viewer is already open, so that the click has to make the folder
            // again.
            removeDataFolder();
            ASSERT_FALSE(fileExists(dataFolder()));
        }
        std::set<HWND> before = visibleTopWindows();
        // Answers an error box that would otherwise block the program. What it saw is reported as
        // a failure further down.
        MessageBoxAnswerer answerer(morvick.processId());
        clickOn(GetDlgItem(viewer, IDC_BROWSELOGFOLDER));
        EXPECT_TRUE(waitUntil([] { return fileExists(dataFolder()); })) << "no folder";
        // The first explorer of a session may take a while to start.
        HWND explorer = NULL;
        EXPECT_TRUE(waitUntil(
            [&] {
                for (HWND window : visibleTopWindows()) {
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    // A window counts when it was not there before the click, belongs to another
                    // process and has the folder's name as its caption.
                    if (!before.count(window) && owner != morvick.processId() &&
                        windowText(window) == "morvick")
                        explorer = window;
                }
                return explorer != NULL;
            },
            3 * WAIT_MS))
            << "no window shows the folder";
        if (explorer != NULL) {
            // Left open, this window would be in the next case's snapshot and could not count as
            // new there.
            PostMessageA(explorer, WM_CLOSE, 0, 0);
            EXPECT_TRUE(waitForClosed(explorer));
        }
        for (const SeenBox& box : answerer.seen())
            ADD_FAILURE() << "the program reported: " << box.caption << ": " << box.text;
        EXPECT_TRUE(morvick.running());
        EXPECT_TRUE(IsWindowVisible(viewer));
        expectEscKeepsItOpen(viewer);
        closeWithOk(viewer);
    }
}

// A log of millions of lines shows its newest million, read from the end of the file,
// after an entry that says how many came before them and where to see the whole.
TEST(LogViewer, AHugeLogShowsItsNewestMillionLinesAfterAnEntryThatCountsTheRest) {
    prepareDataFolder(withoutLogging());
    const int LINES = 3000000;
    {
        FILE* file = fopen(logPath().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::string block;
        for (int i = 1; i <= LINES; i++) {
            block += "2026-03-01 09:00:00 - Count " + std::to_string(i) + "\n";
            // Lines are gathered into blocks of a little over 1 MB to spare three million small
            // writes. The second condition writes out the last, shorter block, without which the
            // newest lines would be missing.
            if (block.size() > (1 << 20) || i == LINES) {
                ASSERT_EQ(fwrite(block.data(), 1, block.size(), file), block.size());
                block.clear();
            }
        }
        ASSERT_EQ(fclose(file), 0);
    }
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND viewer = openViewerOnABigLog(morvick);
    ASSERT_NE(viewer, (HWND)NULL) << "no viewer";
    HWND list = GetDlgItem(viewer, IDC_LOGLIST);
    // The million lines and the notice at index 0. After it, index k shows count 2,000,000 + k,
    // which the entries at 1 and 1,000,000 confirm at both ends.
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1000001);
    EXPECT_EQ(listEntry(list, 0),
              "Only the newest 1,000,000 lines are shown here; 2,000,000 earlier lines are not. "
              "The whole log opens in a text editor or in morvick-report.");
    EXPECT_EQ(listEntry(list, 1), "2026-03-01 09:00:00 - Count 2000001");
    EXPECT_EQ(listEntry(list, 1000000), "2026-03-01 09:00:00 - Count 3000000");
    EXPECT_TRUE(newestEntryVisible(list));
    closeWithOk(viewer);
    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
    // The log takes about 107 MB, so it is not left behind.
    removeDataFolder();
}

// An editor's "save" may put a UTF-8 byte-order mark in front of the first line.
TEST(LogViewer, AByteOrderMarkAtTheStartIsNotShown) {
    prepareDataFolder(withoutLogging());
    // The literal is split after the mark because a hex escape takes in the hex digits that follow
    // it: "\xBF" and "2026" would run together.
    writeWholeFile(logPath(), "\xEF\xBB\xBF"
                              "2026-03-01 09:00:00 - Session Start\n"
                              "2026-03-01 09:00:05 - Count 1\n");
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND viewer = openViewer(morvick);
    ASSERT_NE(viewer, (HWND)NULL);
    std::vector<std::string> entries = listEntries(GetDlgItem(viewer, IDC_LOGLIST));
    std::vector<std::string> expected = {"2026-03-01 09:00:00 - Session Start",
                                         "2026-03-01 09:00:05 - Count 1"};
    EXPECT_TRUE(entries == expected) << shown(entries);
    closeWithOk(viewer);
}
