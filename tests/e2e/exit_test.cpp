// Every way out of the program ends the session cleanly, logged when logging is on.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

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
                EXPECT_FALSE(fileExists(logPath()));
            }
        }
    }
}
