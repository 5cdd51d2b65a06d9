// The counter's commands written by the real program log, under Wine: the test supplies
// only what the shell supplies above them (the display, the Cancel button, the module).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/counter.h"
#include "log/programlog.h"
#include "prefs/preferences.h"
#include "sound/playcue.h"
#include "tests/support/data_folder.h"

HINSTANCE appInstance;

void setDisplayText(const char*) {}
void setCancelEnabled(bool) {}

// Each line after its timestamp, which takes its first 19 characters.
static std::string eventsOf(const std::string& log) {
    std::string events;
    size_t at = 0;
    for (size_t end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
        events += log.substr(at + 19, end + 1 - (at + 19));
    return events;
}

TEST(CounterLogTest, TheSessionAndTheCommandsAreLinesOfTheProgramLog) {
    removeDataFolder();
    appInstance = GetModuleHandleA(NULL);
    setDefaultPreferences(&preferences);
    preferences.countSoundEnabled = preferences.cancelSoundEnabled = preferences.resetSoundEnabled =
        0;
    initLogPaths();
    initCounter();
    logSessionStart();
    count();
    count();
    cancelPreviousCount();
    resetCounter();
    logSessionEnd();
    EXPECT_EQ(eventsOf(readWholeFile(dataFolder() + "\\morvicklog.txt")),
              " - Session Start\n - Count 1\n - Count 2\n - Cancel Previous Count\n"
              " - Reset Counter to 0\n - Session End\n");
    removeDataFolder();
}
