// The counter's commands, seen through the four operations it calls.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/counter.h"
#include "prefs/preferences.h"
#include "sound/playcue.h"

// Every call the counter makes, in order, as one readable line each.
static std::vector<std::string> calls;

// These four definitions stand in for the display, the Cancel button, the cue player and the log,
// so each call of the counter ends up as text in calls and nothing is shown, played or written.
void setDisplayText(const char* text) {
    calls.push_back(std::string("display ") + text);
}
void setCancelEnabled(bool enabled) {
    calls.push_back(enabled ? "cancel on" : "cancel off");
}
void playCue(int resourceId, const char* wavFile) {
    calls.push_back("cue " + std::to_string(resourceId) + " " + wavFile);
}
// Both parts get their own brackets, so an empty suffix still shows: a cancel gives "log [ -
// Cancel Previous Count][]".
void logEvent(const char* text, const char* suffix) {
    calls.push_back(std::string("log [") + text + "][" + suffix + "]");
}

using Calls = std::vector<std::string>;

// The counter and the preferences are globals that outlive a test, so both are set again before
// each one. initCounter itself makes two calls, which is why calls is emptied after it and not
// before.
class CounterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setDefaultPreferences(&preferences);
        initCounter();
        calls.clear();
    }
};

TEST_F(CounterTest, StartsAtZeroWithCancelDisabled) {
    calls.clear();
    // All three fields start out wrong, so the test passes only if initCounter writes each of
    // them.
    counterState = {7, true, "7"};
    initCounter();
    EXPECT_EQ(calls, (Calls{"display 0", "cancel off"}));
    EXPECT_EQ(counterState.value, 0);
    EXPECT_FALSE(counterState.cancelEnabled);
    EXPECT_STREQ(counterState.counterText, "0");
}

TEST_F(CounterTest, CountEnablesCancelThenShowsSoundsAndLogsInThatOrder) {
    count();
    count();
    // The second count enables Cancel again although it is already on: the counter repeats the
    // call and doesn't compare first.
    EXPECT_EQ(calls,
              (Calls{"cancel on", "display 1", "cue 8001 No file selected", "log [ - Count ][1]",
                     "cancel on", "display 2", "cue 8001 No file selected", "log [ - Count ][2]"}));
}

TEST_F(CounterTest, CancelShowsNoNumberInItsLineAndKeepsCancelEnabled) {
    count();
    calls.clear();
    cancelPreviousCount();
    EXPECT_EQ(calls, (Calls{"display 0", "cue 8002 No file selected",
                            "log [ - Cancel Previous Count][]"}));
    EXPECT_TRUE(counterState.cancelEnabled);
}

TEST_F(CounterTest, CancelAtZeroDoesNothingAtAll) {
    cancelPreviousCount(); // right after start
    count();
    cancelPreviousCount();
    calls.clear();
    cancelPreviousCount(); // back at 0, Cancel still enabled
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(counterState.value, 0);
    EXPECT_TRUE(counterState.cancelEnabled);
}

// Both starts must give the same four calls. SetUp runs once for the whole loop, so the second
// pass counts up from the 0 that the first reset left.
TEST_F(CounterTest, ResetRunsInFullEvenAtZero) {
    for (int start : {0, 3}) {
        SCOPED_TRACE(start);
        for (int i = 0; i < start; i++)
            count();
        calls.clear();
        resetCounter();
        EXPECT_EQ(calls, (Calls{"cancel off", "display 0", "cue 8003 No file selected",
                                "log [ - Reset Counter to ][0]"}));
        EXPECT_FALSE(counterState.cancelEnabled);
    }
}

TEST_F(CounterTest, HandsTheCueItsOwnWavFileSetting) {
    strcpy(preferences.countWavFile, "C:\\sounds\\bell.wav");
    strcpy(preferences.cancelWavFile, "");
    count();
    cancelPreviousCount();
    // A count makes four calls, with its cue third, at index 2. The cancel's calls start at index
    // 4 with the display, which puts its cue at 5. An empty setting is handed on as it is.
    EXPECT_EQ(calls[2], "cue 8001 C:\\sounds\\bell.wav");
    EXPECT_EQ(calls[5], "cue 8002 ");
}

// Sound and log are decided each by its own flag, and only exactly 1 is on.
TEST_F(CounterTest, FlagsAreOnOnlyWhenExactlyOne) {
    struct Row {
        int sound, logging;
        Calls expected;
    };
    // The rows with 2 and -1 would fail if a flag were merely tested for being nonzero.
    const Row rows[] = {
        {1, 1, {"cancel on", "display 1", "cue 8001 No file selected", "log [ - Count ][1]"}},
        {1, 0, {"cancel on", "display 1", "cue 8001 No file selected"}},
        {0, 1, {"cancel on", "display 1", "log [ - Count ][1]"}},
        {2, 2, {"cancel on", "display 1"}},
        {-1, 0, {"cancel on", "display 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "sound " << row.sound << " logging " << row.logging);
        preferences.countSoundEnabled = row.sound;
        preferences.loggingEnabled = row.logging;
        // Back to 0, so that every row expects "display 1".
        initCounter();
        calls.clear();
        count();
        EXPECT_EQ(calls, row.expected);
    }
}

TEST_F(CounterTest, CountAtTheTopOfTheRangeDoesNothing) {
    // One count from here reaches INT_MAX, 2147483647. Another would overflow a signed int, so the
    // counter has to refuse it before it makes a single call.
    counterState.value = INT_MAX - 1;
    count();
    EXPECT_STREQ(counterState.counterText, "2147483647");
    calls.clear();
    count();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(counterState.value, INT_MAX);
    EXPECT_STREQ(counterState.counterText, "2147483647");
}
