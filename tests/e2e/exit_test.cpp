// Every way out of the program ends the session cleanly, logged when logging is on.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

// Runs each way out with logging on and off, twelve sessions in all, each with a fresh data folder
// and process. The log is read only after the process has ended, when nothing more can be added to
// it.
TEST(Exit, EveryWayOutEndsWithCodeZeroAndLogsTheSessionEnd) {
    struct Way {
        const char* name;
        std::function<void(Morvick&)> leave;
    } ways[] = {
        {"Alt+X", [](Morvick&) { pressKey('X', {VK_MENU}); }},
        {"Program > Exit by keys", [](Morvick& morvick) { ASSERT_TRUE(morvick.chooseMenu(0, 0)); }},
        {"Program > Exit by clicks",
         [](Morvick& morvick) {
             HWND program = morvick.clickMenuTitle(0);
             ASSERT_NE(program, (HWND)NULL) << "the Program menu did not open";
             morvick.clickFirstItem(program);
         }},
        {"Alt+F4", [](Morvick&) { pressKey(VK_F4, {VK_MENU}); }},
        {"the close box", [](Morvick& morvick) { morvick.clickCloseBox(); }},
        {"WM_CLOSE", [](Morvick& morvick) { morvick.close(); }},
    };
    struct Logging {
        const char* value;
        std::vector<std::string> events;
    } loggings[] = {
        {"1", {" - Session Start", " - Session End"}},
        {"0", {}},
    };
    for (const Logging& logging : loggings) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", loggingEnabled " + logging.value);
            prepareDataFolder(quickPreferences({{LOGGING_ENABLED, logging.value}}));
            Morvick morvick;
            ASSERT_TRUE(morvick.launch());
            way.leave(morvick);
            EXPECT_EQ(morvick.waitForExit(), 0u);
            EXPECT_EQ(logEvents(), logging.events);
            if (logging.events.empty()) {
                // An empty event list could also come from an empty log, so the file itself must
                // be absent too.
                EXPECT_FALSE(fileExists(logPath()));
            }
        }
    }
}

// Log-off and shutdown end the program after WM_ENDSESSION without destroying its
// window; the session's end must be in the log by then, and only once if the window
// is destroyed after all. A cancelled end of session changes nothing.
TEST(Exit, TheEndOfTheWindowsSessionLogsTheSessionEndOnce) {
    // The messages are sent directly, so no real session ends and the log can be checked at two
    // moments: when WM_ENDSESSION returns and after the window is closed.
    struct Case {
        const char* name;
        const char* logging;
        BOOL ending;
        LPARAM reason;
        std::vector<std::string> events;
    } cases[] = {
        {"shutdown", "1", TRUE, 0, {" - Session Start", " - Session End"}},
        {"log-off", "1", TRUE, (LPARAM)ENDSESSION_LOGOFF, {" - Session Start", " - Session End"}},
        {"log-off with logging off", "0", TRUE, (LPARAM)ENDSESSION_LOGOFF, {}},
        {"a cancelled log-off", "1", FALSE, (LPARAM)ENDSESSION_LOGOFF, {" - Session Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quickPreferences({{LOGGING_ENABLED, c.logging}}));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        DWORD_PTR mayEnd = 0;
        // The query comes before WM_ENDSESSION, as Windows itself sends them, and a nonzero answer
        // agrees to the ending.
        ASSERT_TRUE(SendMessageTimeoutA(morvick.window, WM_QUERYENDSESSION, 0, c.reason,
                                        SMTO_NORMAL, WAIT_MS, &mayEnd));
        EXPECT_NE(mayEnd, 0u) << "the program refused to end the session";
        DWORD_PTR ignored = 0;
        ASSERT_TRUE(SendMessageTimeoutA(morvick.window, WM_ENDSESSION, c.ending, c.reason,
                                        SMTO_NORMAL, WAIT_MS, &ignored));
        EXPECT_EQ(logEvents(), c.events) << "when WM_ENDSESSION returned";
        EXPECT_TRUE(morvick.running());
        // After a cancel the program must still count. The Up key makes the one count that the log
        // is expected to show below.
        if (!c.ending) {
            EXPECT_TRUE(morvick.pressAndWaitForDisplay(VK_UP)) << "no count after the cancel";
        }

        morvick.close();
        EXPECT_EQ(morvick.waitForExit(), 0u);
        // For a session that ended, the list stays as it was, so a second " - Session End" written
        // on closing would fail the comparison. The cancelled case gains its count and its first
        // end only now.
        std::vector<std::string> events = c.events;
        if (!c.ending) {
            events.push_back(" - Count 1");
            events.push_back(" - Session End");
        }
        EXPECT_EQ(logEvents(), events) << "after the window was destroyed";
    }
}
