// The Counting dialog and its choices on the real program: each choice in its line and
// back, the ways out that take nothing, the question before a Reset, the count kept
// across a restart, the alert at a limit and the hot keys.
#include <gtest/gtest.h>

#include <functional>

#include "res/messages.h"
#include "res/resource.h"
#include "tests/e2e/dialog_helpers.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/sound_capture.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

HWND openCounting(Morvick& morvick) {
    return openWithKey(morvick, VK_F4, "Counting");
}

bool checked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The text of the chosen item in a drop-down list, or an empty string when nothing is chosen or
// the text doesn't fit.
std::string selectedText(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    LRESULT item = SendMessageW(list, CB_GETCURSEL, 0, 0);
    wchar_t text[64] = L"";
    // The length leaves out the terminating null, so at most 63 characters plus the null fill the
    // 64 places.
    if (item != CB_ERR && SendMessageW(list, CB_GETLBTEXTLEN, (WPARAM)item, 0) < 64)
        SendMessageW(list, CB_GETLBTEXT, (WPARAM)item, (LPARAM)text);
    char ansi[64] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, NULL, NULL);
    return ansi;
}

// Opens a key list with a click and moves down it by the keyboard, as a person does.
void chooseInList(HWND dialog, int id, int downs) {
    clickOn(GetDlgItem(dialog, id));
    settle();
    // The moves count from the item selected when the list opens, not from its top: 2 downs from
    // F13 give F15.
    pressKey(VK_DOWN, {}, downs);
    pressKey(VK_RETURN);
    settle();
}

// The title is where the alert shows in words, so the tests compare it whole.
std::string titleOf(HWND window) {
    return windowText(window);
}

// Waits for the question before a Reset, answers it and waits for it to close.
void answerResetQuestion(Morvick& morvick, const std::function<void(HWND box)>& answer) {
    // A failed ASSERT in here leaves only this helper; the test that called it goes on to its next
    // line.
    HWND box = waitForMessageBox(morvick.processId(), CAPTION_RESET_QUESTION);
    ASSERT_NE(box, (HWND)NULL);
    EXPECT_EQ(windowText(GetDlgItem(box, MESSAGE_BOX_TEXT)), MESSAGE_RESET_QUESTION);
    answer(box);
    ASSERT_TRUE(waitForClosed(box));
    // A No changes nothing that could be waited for, so the callers read the display only after
    // this pause.
    settle();
}

// A point of the window's background left of the buttons, and one of the display's
// background left of the digits.
const POINT WINDOW_BACKGROUND = {5, 20};
// Both points are read through the main window's handle, so this one too is measured from the main
// window and not from the display control.
const POINT DISPLAY_BACKGROUND = {5, 200};

} // namespace

// The first run sets every choice and exits, and a second run must show them again from the stored
// file alone. The dialog is opened with F4 the first time and from the menu the second, so both
// ways in are covered.
TEST(CountingDialog, EachChoiceIsStoredInItsLineAndShownAgainAfterARestart) {
    prepareDataFolder(quickPreferences());
    {
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND dialog = openCounting(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        // The starting values matter below: the boxes are ticked by one click each, and the key
        // lists are moved from F13 and None.
        EXPECT_FALSE(checked(dialog, IDC_ASKBEFORERESET));
        EXPECT_EQ(selectedText(dialog, IDC_COUNTHOTKEY), "F13");
        EXPECT_EQ(selectedText(dialog, IDC_CANCELHOTKEY), "None");
        clickOn(GetDlgItem(dialog, IDC_ASKBEFORERESET));
        clickOn(GetDlgItem(dialog, IDC_CONTINUECOUNT));
        clickOn(GetDlgItem(dialog, IDC_HOTKEYS));
        ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, IDC_ALERTAT), "250"));
        chooseInList(dialog, IDC_COUNTHOTKEY, 2);   // F15
        chooseInList(dialog, IDC_CANCELHOTKEY, 14); // Scroll Lock, after None
        EXPECT_EQ(selectedText(dialog, IDC_COUNTHOTKEY), "F15");
        EXPECT_EQ(selectedText(dialog, IDC_CANCELHOTKEY), "Scroll Lock");
        clickOn(GetDlgItem(dialog, IDOK));
        ASSERT_TRUE(waitForClosed(dialog));
        // The Cancel key is on the last line of the file, so once 145, the code of Scroll Lock,
        // can be read there, the lines before it can be compared too.
        EXPECT_TRUE(waitUntil([] { return storedPreference(CANCEL_HOT_KEY) == "145"; }));
        // OK should raise no complaint; if a box is open, its text becomes the failure message.
        for (HWND box : messageBoxesOf(morvick.processId()))
            ADD_FAILURE() << windowText(GetDlgItem(box, MESSAGE_BOX_TEXT));
        std::vector<std::string> lines = linesOf(readWholeFile(preferencesPath()));
        ASSERT_EQ(lines.size(), (size_t)PREFERENCE_LINES);
        // In order: ask, continue, the limit of 250, 255, which is RGB(255, 0, 0) as a number and
        // was not touched in the dialog, hot keys on, then 126 for F15 and 145 for Scroll Lock.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + ASK_BEFORE_RESET, lines.end()),
                  (std::vector<std::string>{"1", "1", "250", "255", "1", "126", "145"}));
        // The seventeen lines as they were.
        std::vector<std::string> before = linesOf(quickPreferences());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + ASK_BEFORE_RESET),
                  std::vector<std::string>(before.begin(), before.begin() + ASK_BEFORE_RESET));
        morvick.close();
        // The first run must be gone before the second starts, so that nothing but the file
        // carries the choices over.
        ASSERT_EQ(morvick.waitForExit(), 0u);
    }
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    ASSERT_TRUE(morvick.chooseMenu(1, 5)); // Settings > Counting...
    HWND dialog = waitForDialog(morvick.processId(), "Counting");
    ASSERT_NE(dialog, (HWND)NULL);
    EXPECT_TRUE(checked(dialog, IDC_ASKBEFORERESET));
    EXPECT_TRUE(checked(dialog, IDC_CONTINUECOUNT));
    EXPECT_TRUE(checked(dialog, IDC_HOTKEYS));
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_ALERTAT)), "250");
    EXPECT_EQ(selectedText(dialog, IDC_COUNTHOTKEY), "F15");
    EXPECT_EQ(selectedText(dialog, IDC_CANCELHOTKEY), "Scroll Lock");
}

TEST(CountingDialog, CancelEscAndTheCloseBoxTakeNothing) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // Taken after the launch, so that whatever the program may write while starting is already
    // part of the comparison.
    std::string stored = readWholeFile(preferencesPath());
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
    } ways[] = {
        // Once more if the dialog is still there: Wine now and then drops a click on a
        // window it has only just activated, as the close box's helper knows.
        {"Cancel",
         [](HWND dialog) {
             clickOn(GetDlgItem(dialog, IDCANCEL));
             if (!waitUntil([&] { return !IsWindow(dialog); }, 3000))
                 clickOn(GetDlgItem(dialog, IDCANCEL));
         }},
        {"Esc", [](HWND) { pressKey(VK_ESCAPE); }},
        {"close box", [](HWND dialog) { clickCloseBoxOf(dialog); }},
    };
    // One run of the program serves all three ways, so each pass has to leave the count at 0 and
    // the dialog's choices as it found them.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND dialog = openCounting(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        // From the second pass on this also shows that the tick dropped in the pass before was not
        // kept in memory.
        EXPECT_FALSE(checked(dialog, IDC_ASKBEFORERESET));
        clickOn(GetDlgItem(dialog, IDC_ASKBEFORERESET));
        // A limit of 2 is within reach of the two counts below: had it been taken, the title would
        // read "Morvick - limit 2 reached".
        ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, IDC_ALERTAT), "2"));
        way.close(dialog);
        ASSERT_TRUE(waitForClosed(dialog));
        EXPECT_EQ(readWholeFile(preferencesPath()), stored);
        // Neither the limit nor the question came into effect.
        ASSERT_TRUE(morvick.bringToFront());
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        EXPECT_EQ(titleOf(morvick.window), "Morvick");
        // With the question in effect, Esc would open a box and the display would stay at 2. The
        // reset also brings the next pass back to 0.
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_ESCAPE));
        EXPECT_TRUE(messageBoxesOf(morvick.processId()).empty());
    }
}

// The count stands at 2 while the question is refused twice, once by its default button and once
// by a click on No, and goes to 0 only after Yes.
TEST(CountingDialog, AskBeforeResetResetsOnlyAfterYes) {
    prepareDataFolder(quickPreferences({{ASK_BEFORE_RESET, "1"}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));

    // Esc asks; Enter takes the default, No. The Reset button asks too.
    pressKey(VK_ESCAPE);
    answerResetQuestion(morvick, [](HWND) { pressKey(VK_RETURN); });
    EXPECT_EQ(morvick.displayText(), "2");
    clickOn(morvick.resetButton);
    answerResetQuestion(morvick, [](HWND box) { clickOn(GetDlgItem(box, IDNO)); });
    EXPECT_EQ(morvick.displayText(), "2");
    clickOn(morvick.resetButton);
    answerResetQuestion(morvick, [](HWND box) { clickOn(GetDlgItem(box, IDYES)); });
    EXPECT_EQ(morvick.displayText(), "0");
    EXPECT_FALSE(morvick.cancelEnabled());

    morvick.close();
    ASSERT_EQ(morvick.waitForExit(), 0u);
    // Three questions leave one Reset line: a refused one is not logged. The log is read after the
    // exit so that it holds the session end as well.
    EXPECT_EQ(logEvents(), (std::vector<std::string>{" - Session Start", " - Count 1", " - Count 2",
                                                     " - Reset Counter to 0", " - Session End"}));
}

TEST(CountingDialog, ContinueStartsWhereTheLogsLastLinesLeftTheCount) {
    // Each case starts the program on a log made of these pieces. Only the last lines differ, and
    // with them the count to continue from: 3 after the counts alone, 3 - 1 = 2 after a cancel, 0
    // after a reset. A session end changes nothing.
    const std::string COUNTS = "2026-03-05 09:00:01 - Session Start\n"
                               "2026-03-05 09:00:02 - Count 1\n"
                               "2026-03-05 09:00:03 - Count 2\n"
                               "2026-03-05 09:00:04 - Count 3\n";
    const std::string CANCEL = "2026-03-05 09:00:05 - Cancel Previous Count\n";
    const std::string RESET = "2026-03-05 09:00:05 - Reset Counter to 0\n";
    const std::string END = "2026-03-05 09:00:06 - Session End\n";
    struct Case {
        const char* name;
        std::vector<PreferenceChange> preferences;
        std::string log;
        const char* display;
        bool cancelEnabled;
    } cases[] = {
        {"ending in a Count", {{CONTINUE_AFTER_RESTART, "1"}}, COUNTS, "3", true},
        {"ending in a Cancel", {{CONTINUE_AFTER_RESTART, "1"}}, COUNTS + CANCEL, "2", true},
        {"ending in a Reset", {{CONTINUE_AFTER_RESTART, "1"}}, COUNTS + RESET, "0", false},
        {"ending in a session end", {{CONTINUE_AFTER_RESTART, "1"}}, COUNTS + END, "3", true},
        {"with logging disabled",
         {{CONTINUE_AFTER_RESTART, "1"}, {LOGGING_ENABLED, "0"}},
         COUNTS,
         "0",
         false},
        {"with the choice off", {}, COUNTS, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quickPreferences(c.preferences));
        // The log has to be in place before the launch, since the count is taken from it at the
        // start.
        writeWholeFile(logPath(), c.log);
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        EXPECT_EQ(morvick.displayText(), c.display);
        // Cancel's state is restored along with the number: enabled after a count or a cancel,
        // disabled after a reset or when nothing is continued.
        EXPECT_EQ(morvick.cancelEnabled(), c.cancelEnabled);
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
        morvick.close();
        ASSERT_EQ(morvick.waitForExit(), 0u);
        // The log gains no line of a new kind: the next Count goes on from there.
        std::vector<std::string> events = logEvents();
        // The lines written above are skipped, so only this run's own are compared: after the four
        // of COUNTS, the new ones start at index 4.
        size_t before = linesOf(c.log).size();
        std::vector<std::string> added(events.begin() + (long)before, events.end());
        // One count was made, so its line carries the displayed start plus one: a start of 3 gives
        // " - Count 4".
        std::vector<std::string> expected = {
            " - Session Start", std::string(" - Count ") + std::to_string(std::stoi(c.display) + 1),
            " - Session End"};
        // Only the case with logging disabled has two changed preferences, and it must add no
        // line. A new case with two changes would be caught by this test as well.
        if (c.preferences.size() == 2)
            expected.clear();
        EXPECT_EQ(added, expected);
    }
}

// The count goes up through a limit of 3, back below it, up to it again and to 0, and after each
// key the colour of both backgrounds, the title and the cue are checked. The reset sound marks
// only the count that arrives at 3: the one to 4 has the usual cue, and arriving at 3 a second
// time sounds the alert again.
TEST(CountingDialog, TheAlertPaintsTitlesAndSoundsAtTheLimitAndGoesBelowIt) {
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    const std::string countCue = pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/count.wav")));
    const std::string resetCue = pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/reset.wav")));
    // If the two sounds were the same, the steps below could not tell an alert from an ordinary
    // count.
    ASSERT_NE(countCue, resetCue);
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    prepareDataFolder(quickPreferences({{ALERT_AT, "3"}, {LOGGING_ENABLED, "0"}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());

    // The title names the limit and not the count, so it still says 3 when the display shows 4.
    struct Step {
        const char* name;
        WORD key;
        const char* display;
        COLORREF colour;
        const char* title;
        const std::string* cue; // the cue a count plays; NULL for a cancel
    } steps[] = {
        {"below the limit", VK_UP, "1", white, "Morvick", &countCue},
        {"one below", VK_UP, "2", white, "Morvick", &countCue},
        {"at the limit", VK_UP, "3", red, "Morvick - limit 3 reached", &resetCue},
        {"above it", VK_UP, "4", red, "Morvick - limit 3 reached", &countCue},
        {"back at it", VK_DOWN, "3", red, "Morvick - limit 3 reached", NULL},
        {"below it again", VK_DOWN, "2", white, "Morvick", NULL},
        {"at it again", VK_UP, "3", red, "Morvick - limit 3 reached", &resetCue},
        {"reset", VK_ESCAPE, "0", white, "Morvick", NULL},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Emptied before the key is pressed, so that the capture holds this step's sound and not
        // the one before.
        clearCapture();
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(step.key));
        EXPECT_EQ(morvick.displayText(), step.display);
        // The digits may change before the background is repainted, so the colour is waited for.
        EXPECT_TRUE(waitUntil([&] {
            return pixelAt(morvick.window, WINDOW_BACKGROUND) == step.colour;
        })) << std::hex
            << pixelAt(morvick.window, WINDOW_BACKGROUND);
        EXPECT_TRUE(waitUntil([&] {
            return pixelAt(morvick.window, DISPLAY_BACKGROUND) == step.colour;
        })) << std::hex
            << pixelAt(morvick.window, DISPLAY_BACKGROUND);
        EXPECT_EQ(titleOf(morvick.window), step.title);
        // Steps without an expected cue still call finishedCapture, but its result is not
        // compared.
        if (step.cue != NULL)
            EXPECT_TRUE(finishedCapture() == *step.cue) << "not the expected cue";
        else
            finishedCapture();
    }
}

TEST(CountingDialog, TheHotKeysCountAndCancelWhileAnotherWindowIsInFront) {
    prepareDataFolder(quickPreferences({{HOT_KEYS_ENABLED, "1"},
                                        {COUNT_HOT_KEY, std::to_string(VK_F13)},
                                        {CANCEL_HOT_KEY, std::to_string(VK_PAUSE)}}));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    OtherWindow other;
    // With another window in front, the keys can't reach the program as ordinary input; only
    // registered hot keys can.
    ASSERT_TRUE(other.activate());
    pressKey(VK_F13);
    EXPECT_TRUE(waitUntil([&] { return morvick.displayText() == "1"; }));
    settle();
    // Holding the key stands for one press, so the count may go from 1 to 2 and no further.
    holdKey(VK_F13, 10);
    EXPECT_TRUE(waitUntil([&] { return morvick.displayText() == "2"; }));
    settle();
    // The wait above ends as soon as a 2 shows; the display is read again after the pause to catch
    // a 3 that comes later.
    EXPECT_EQ(morvick.displayText(), "2") << "a held hot key counted more than once";
    pressKey(VK_PAUSE);
    EXPECT_TRUE(waitUntil([&] { return morvick.displayText() == "1"; }));
    // Neither counting nor cancelling may bring the program to the front.
    EXPECT_EQ(GetForegroundWindow(), other.window());
}

// Windows grants a key combination to one holder at a time, so while this test holds F14 the
// program's own registration of it fails.
TEST(CountingDialog, AHotKeyAnotherProgramHoldsIsNamedAndTheChoiceLeftOff) {
    prepareDataFolder(quickPreferences());
    // This test is the other program.
    ASSERT_TRUE(RegisterHotKey(NULL, 1, 0, VK_F14));
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND dialog = openCounting(morvick);
    ASSERT_NE(dialog, (HWND)NULL);
    clickOn(GetDlgItem(dialog, IDC_HOTKEYS));
    chooseInList(dialog, IDC_COUNTHOTKEY, 1); // F14
    clickOn(GetDlgItem(dialog, IDOK));
    HWND box = waitForMessageBox(morvick.processId(), CAPTION_HOT_KEY_TAKEN);
    ASSERT_NE(box, (HWND)NULL);
    std::string text = windowText(GetDlgItem(box, MESSAGE_BOX_TEXT));
    // The message has to name the key, so that the user knows which of the two to change.
    EXPECT_NE(text.find("F14"), std::string::npos) << text;
    clickOn(GetDlgItem(box, IDOK));
    ASSERT_TRUE(waitForClosed(box));
    // The chosen key is stored all the same, as 125 for F14; only the switch for the hot keys goes
    // back to 0.
    EXPECT_TRUE(waitUntil([] { return storedPreference(COUNT_HOT_KEY) == "125"; }));
    EXPECT_EQ(storedPreference(HOT_KEYS_ENABLED), "0");
    // Gives F14 back, so that later tests in this process find it free.
    UnregisterHotKey(NULL, 1);
}
