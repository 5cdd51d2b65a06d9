// Counting: the keys and buttons on the display and in the log, and the keys that must
// do nothing, whichever control has the focus.
#include <gtest/gtest.h>

#include <functional>

#include "res/resource.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

// A key press, or a click on the button with this id when key is 0.
struct Step {
    const char* name;
    WORD key;
    int button;
    // The text the display must show once the step is done. The clicker and keypad test leaves it
    // empty and works out its own expected count.
    const char* display;
    // Not the same as a count above 0: cancelling down to 0 leaves Cancel enabled, while a reset
    // to 0 disables it.
    bool cancelEnabled;
};

// Checks only the start of the line, character by character: a 'd' in the shape accepts any digit
// and everything else must match exactly. "2024-01-05 09:07:03 - Count 1" passes; the values are
// not range-checked, so a month of 99 would pass too.
bool looksLikeTimestamp(const std::string& line) {
    const char shape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof also counts the closing NUL, so the shape is 19 characters long. Shorter lines are
    // turned away here, before the loop indexes them.
    if (line.size() < sizeof shape - 1)
        return false;
    for (size_t i = 0; i < sizeof shape - 1; i++) {
        bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == 'd' ? !digit : line[i] != shape[i])
            return false;
    }
    return true;
}

// Gives each step its input, waits for the display to change when it should and
// settles when it should not, then checks the display and the Cancel button.
template <size_t N>
void runSteps(Morvick& morvick, const Step (&steps)[N],
              const std::function<void(const Step&)>& input) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Read before the input goes out, since afterwards it could already be the new text.
        std::string before = morvick.displayText();
        input(step);
        // A step such as "Down at 0" expects the text that is already there, so waiting for a
        // change would only time out.
        if (before != step.display) {
            EXPECT_TRUE(waitUntil([&] { return morvick.displayText() != before; }));
        }
        // The wait above ends at the first change. Settling gives a second, unwanted one time to
        // appear, such as a key that counts twice.
        settle();
        EXPECT_EQ(morvick.displayText(), step.display);
        EXPECT_EQ(morvick.cancelEnabled(), step.cancelEnabled);
    }
}

} // namespace

TEST(Counting, KeysAndButtonsCountCancelAndResetAndEachIsLogged) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());

    // The order matters, as each step starts from the count the last one left: up to 3, down to 1
    // by key and by button, up to 2, then reset. The last two steps act on a count that is already
    // 0.
    const Step steps[] = {
        {"Up", VK_UP, 0, "1", true},
        {"Up", VK_UP, 0, "2", true},
        {"Up", VK_UP, 0, "3", true},
        {"Down", VK_DOWN, 0, "2", true},
        {"click Cancel", 0, IDC_CANCEL, "1", true},
        {"click Count", 0, IDC_COUNT, "2", true},
        {"Esc", VK_ESCAPE, 0, "0", false},
        {"Down at 0", VK_DOWN, 0, "0", false},
        {"click Reset at 0", 0, IDC_RESET, "0", false},
    };
    runSteps(morvick, steps, [&](const Step& step) {
        if (step.key != 0)
            pressKey(step.key);
        else
            clickOn(GetDlgItem(morvick.window, step.button));
    });

    // The session's last line belongs to the expected log, so the program has to be gone before
    // the log is read.
    morvick.close();
    ASSERT_EQ(morvick.waitForExit(), 0u);
    // Nine steps give eight lines between the session lines: Down at 0 logs nothing, but a reset
    // at 0 is logged again. The count after two cancels is logged as 2, the new value, not as a
    // fourth count.
    std::vector<std::string> expected = {
        " - Session Start",
        " - Count 1",
        " - Count 2",
        " - Count 3",
        " - Cancel Previous Count",
        " - Cancel Previous Count",
        " - Count 2",
        " - Reset Counter to 0",
        " - Reset Counter to 0",
        " - Session End",
    };
    EXPECT_EQ(logEvents(), expected);
    std::string log = readWholeFile(logPath());
    EXPECT_EQ(log.find('\r'), std::string::npos);
    // back() needs at least one character, so an empty log stops the test here.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    // Each pass moves start just beyond the next newline; after the final one it equals the size
    // and the loop ends.
    for (size_t start = 0; start < log.size(); start = log.find('\n', start) + 1) {
        std::string line = log.substr(start, log.find('\n', start) - start);
        EXPECT_TRUE(looksLikeTimestamp(line)) << line;
    }
}

TEST(Counting, KeysCountWhicheverControlHasTheFocus) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());

    ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton));
    EXPECT_EQ(morvick.focus(), morvick.countButton);
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    EXPECT_EQ(morvick.displayText(), "2");

    // The display hands the focus straight back to the main window.
    clickOn(morvick.display);
    EXPECT_TRUE(waitUntil([&] { return morvick.focus() == morvick.window; }));
    // Checked again after settling, to show that the focus stays there and that the click on the
    // display did not count.
    settle();
    EXPECT_EQ(morvick.focus(), morvick.window);
    EXPECT_EQ(morvick.displayText(), "2");
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    EXPECT_EQ(morvick.displayText(), "3");
}

TEST(Counting, KeysWithModifiersLettersAndEnterDoNothing) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Press {
        const char* name;
        WORD key;
        std::vector<WORD> held;
    };
    // The modified keys are ones that count, cancel or reset when pressed alone.
    const Press presses[] = {
        {"Shift+Up", VK_UP, {VK_SHIFT}},
        {"Ctrl+Up", VK_UP, {VK_CONTROL}},
        {"Shift+Esc", VK_ESCAPE, {VK_SHIFT}},
        {"Ctrl+Down", VK_DOWN, {VK_CONTROL}},
        {"Shift+Page Down", VK_NEXT, {VK_SHIFT}},
        {"Ctrl+Page Down", VK_NEXT, {VK_CONTROL}},
        {"Alt+Page Down", VK_NEXT, {VK_MENU}},
        {"Shift+Num +", VK_ADD, {VK_SHIFT}},
        {"Ctrl+Page Up", VK_PRIOR, {VK_CONTROL}},
        {"Alt+Num -", VK_SUBTRACT, {VK_MENU}},
        {"A", 'A', {}},
        {"5", '5', {}},
        {"Enter", VK_RETURN, {}},
        // A presentation clicker's slideshow and blank-screen keys
        {"F5", VK_F5, {}},
        {".", VK_OEM_PERIOD, {}},
        {"B", 'B', {}},
    };
    // With the focus on the main window, then on a button. Input is handled in order,
    // so the plain Up after each press also shows that the press itself did nothing.
    struct Focus {
        const char* name;
        // The display is what gets clicked here; it passes the focus on to the main window.
        HWND target;
    } focuses[] = {{"focus on the main window", morvick.display},
                   {"focus on Count", morvick.countButton}};
    // Runs on through both rounds. Each adds one for the click and one for the Up after each of
    // the 16 presses, so the first ends at 17 and the second at 34.
    int value = 0;
    for (const Focus& focus : focuses) {
        SCOPED_TRACE(focus.name);
        // Puts the focus on Count and lifts the count above 0, so that an Esc or Down that wrongly
        // acted would show.
        ASSERT_TRUE(morvick.clickAndWaitForDisplay(morvick.countButton));
        value++;
        if (focus.target == morvick.display) {
            clickOn(morvick.display);
            ASSERT_TRUE(waitUntil([&] { return morvick.focus() == morvick.window; }));
        }
        for (const Press& press : presses) {
            SCOPED_TRACE(press.name);
            std::string before = morvick.displayText();
            morvick.pressAndSettle(press.key, press.held);
            EXPECT_EQ(morvick.displayText(), before);
            ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
            value++;
            EXPECT_EQ(morvick.displayText(), std::to_string(value));
        }
    }
}

TEST(Counting, NumEnterDoesNothing) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // Both Enter keys share VK_RETURN; the extended flag set below is what marks the keypad's one,
    // on the press and on the release.
    INPUT enter[2] = {keyInput(VK_RETURN, false), keyInput(VK_RETURN, true)};
    for (INPUT& input : enter)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(2, enter, sizeof(INPUT));
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    EXPECT_EQ(morvick.displayText(), "1");
}

TEST(Counting, ClickerAndKeypadKeysCountAndCancelWhicheverControlHasTheFocus) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Focus {
        const char* name;
        HWND click;    // clicked to take the focus (the click counts or resets)
        HWND expected; // where the focus then is
    } focuses[] = {
        {"focus on the main window", morvick.display, morvick.window},
        {"focus on Count", morvick.countButton, morvick.countButton},
        {"focus on Reset", morvick.resetButton, morvick.resetButton},
    };
    // Only the name and the key are used here. The expected count depends on where each round
    // starts, so it comes from the change at the same index below.
    const Step steps[] = {
        {"Page Down", VK_NEXT, 0, "", true}, {"Num +", VK_ADD, 0, "", true},
        {"Page Down", VK_NEXT, 0, "", true}, {"Page Up", VK_PRIOR, 0, "", true},
        {"Num -", VK_SUBTRACT, 0, "", true},
    };
    const int change[] = {1, 1, 1, -1, -1};
    for (const Focus& focus : focuses) {
        SCOPED_TRACE(focus.name);
        clickOn(focus.click);
        ASSERT_TRUE(waitUntil([&] { return morvick.focus() == focus.expected; }));
        // The click may itself count or reset, so its effect must be on the display before the
        // starting value is read. Count, for example, starts its round at 2: the 1 left by the
        // first round plus the click.
        settle();
        int value = std::stoi(morvick.displayText());
        for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
            SCOPED_TRACE(steps[i].name);
            ASSERT_TRUE(morvick.pressAndWaitForDisplay(steps[i].key));
            value += change[i];
            EXPECT_EQ(morvick.displayText(), std::to_string(value));
            EXPECT_TRUE(morvick.cancelEnabled());
        }
    }
}

TEST(Counting, AHeldKeyActsOnce) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // Neighbouring steps differ by one, so a repeat would overshoot: Up acting twice would show 2.
    // "Up again" gives Esc a count to reset.
    const Step holds[] = {
        {"Up", VK_UP, 0, "1", true},         {"Page Down", VK_NEXT, 0, "2", true},
        {"Num +", VK_ADD, 0, "3", true},     {"Down", VK_DOWN, 0, "2", true},
        {"Page Up", VK_PRIOR, 0, "1", true}, {"Num -", VK_SUBTRACT, 0, "0", true},
        {"Up again", VK_UP, 0, "1", true},   {"Esc", VK_ESCAPE, 0, "0", false},
    };
    runSteps(morvick, holds, [](const Step& hold) { holdKey(hold.key, 12); });
    morvick.close();
    ASSERT_EQ(morvick.waitForExit(), 0u);
    std::vector<std::string> expected = {
        " - Session Start",
        " - Count 1",
        " - Count 2",
        " - Count 3",
        " - Cancel Previous Count",
        " - Cancel Previous Count",
        " - Cancel Previous Count",
        " - Count 1",
        " - Reset Counter to 0",
        " - Session End",
    };
    // The log also catches what the display cannot: a repeated Esc would still show 0 but could
    // add another reset line.
    EXPECT_EQ(logEvents(), expected);
}
