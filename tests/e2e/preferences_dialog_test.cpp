// The Preferences dialog on the real program: OK's limits and their messages, the ways
// out of the dialog, the logging switch and the WAV file choosers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/e2e/dialog_helpers.h"
#include "tests/e2e/sound_capture.h"
#include "res/resource.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

// The open-file dialog's file name box (its edit inside) or plain edit, and type box.
const int FILE_NAME_BOX = 0x47C;
// Used by fileNameField when the dialog has no name box, or none with an edit inside.
const int FILE_NAME_EDIT = 0x480;
const int FILE_TYPE_BOX = 0x470;

// Both arrays run in the same order: buttons' left, buttons' top, counter top. The tests use one
// index for them and for their own lists of values, so a change of order has to be made in all of
// these places.
const int POSITION_FIELDS[] = {IDC_BUTTONSLEFT, IDC_BUTTONSTOP, IDC_COUNTERTOP};
const PreferenceLine POSITION_LINES[] = {BUTTONS_LEFT, BUTTONS_TOP, COUNTER_TOP};

// The default file, quick to start, with the buttons' top within its limit, so that OK
// shows no message unless a case asks for one.
std::string quietPreferences(std::vector<PreferenceChange> changes = {}) {
    // With the default display top of 50 the buttons' top may be at most 50 - 45 = 5, so the
    // default of 10 would bring up a message at OK. The change goes in front of the caller's own.
    changes.insert(changes.begin(), {BUTTONS_TOP, "5"});
    return quickPreferences(changes);
}

HWND openPreferences(Morvick& morvick) {
    return openWithKey(morvick, VK_F2, "Preferences");
}

// Puts the boxes into one string, so that a single comparison covers their number, order, captions
// and texts, and a failure prints them all. No boxes give an empty string.
std::string describe(const std::vector<SeenBox>& boxes) {
    std::string text;
    for (const SeenBox& box : boxes)
        text += "[" + box.caption + ": " + box.text + "] ";
    return text;
}

// The box expected for a value above its limit. Its text names the limit that was set, not the
// value typed.
SeenBox cut(const char* caption, int limit) {
    return {caption, "Maximum exceeded! Value set to " + std::to_string(limit)};
}

// Clicks OK, answers the messages it shows and waits for the dialog to end; the
// messages in the order they came.
std::vector<SeenBox> clickOk(HWND dialog) {
    DWORD processId = 0;
    GetWindowThreadProcessId(dialog, &processId);
    // Must be at work before the click: the messages come while OK is being handled, and the
    // dialog cannot end until they are answered.
    MessageBoxAnswerer answerer(processId);
    clickOn(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(waitForClosed(dialog)) << "OK did not end the dialog";
    return answerer.seen();
}

// The buttons and the display where the positions put them.
void expectLayout(Morvick& morvick, int left, int top, int counterTop) {
    HWND buttons[] = {morvick.countButton, morvick.cancelButton, morvick.resetButton};
    for (int i = 0; i < 3; i++) {
        RECT rect = rectIn(buttons[i], morvick.window);
        // Buttons 80 wide stand 90 apart: a left of 510 puts them at 510, 600 and 690, and the
        // last one ends at 770.
        EXPECT_EQ(rect.left, left + 90 * i) << "button " << i;
        EXPECT_EQ(rect.top, top) << "button " << i;
        EXPECT_EQ(rect.right - rect.left, 80) << "button " << i;
        EXPECT_EQ(rect.bottom - rect.top, 40) << "button " << i;
    }
    RECT display = rectIn(morvick.display, morvick.window);
    EXPECT_EQ(display.left, 0);
    EXPECT_EQ(display.top, counterTop);
}

std::string lastLogEvent() {
    std::vector<std::string> events = logEvents();
    return events.empty() ? "(no log)" : events.back();
}

// The file name field of an open-file dialog: the edit inside its name box (in Wine a
// ComboBoxEx32 holding a ComboBox holding the Edit), else its plain edit.
HWND fileNameField(HWND openDialog) {
    for (HWND box = GetDlgItem(openDialog, FILE_NAME_BOX); box != NULL;
         box = FindWindowExA(box, NULL, "ComboBox", NULL)) {
        // FindWindowExA sees direct children alone, so the loop goes one level deeper a turn. In
        // Wine the first turn finds no edit in the ComboBoxEx32 and steps into its ComboBox, where
        // the second turn finds it.
        HWND edit = FindWindowExA(box, NULL, "Edit", NULL);
        if (edit != NULL)
            return edit;
    }
    return GetDlgItem(openDialog, FILE_NAME_EDIT);
}

// Clicks the count file's "..." button and waits for the open-file dialog.
HWND browseCountWav(Morvick& morvick, HWND preferences) {
    clickOn(GetDlgItem(preferences, IDC_COUNTWAVBROWSE));
    return waitForDialog(morvick.processId(), "Open");
}

// The open-file dialog belongs to the main window and enables it as it closes; the
// Preferences dialog must still be modal over a disabled main window, and in front.
bool backToPreferences(Morvick& morvick, HWND preferences) {
    return waitUntil(
        [&] { return !IsWindowEnabled(morvick.window) && GetForegroundWindow() == preferences; });
}

// A count, and the size of the sound it played (-1 when nothing was heard).
long long countAndListen(Morvick& morvick) {
    // Cleared before the key is pressed, so that the sound of an earlier count is not measured
    // again.
    clearCapture();
    // A count that did not reach the display gives -2, apart from the -1 of a silent one. Neither
    // can equal the size of a sound, so both fail the comparison.
    if (!morvick.bringToFront() || !morvick.pressAndWaitForDisplay(VK_UP))
        return -2;
    std::string heard = finishedCapture();
    return heard.empty() ? -1 : (long long)heard.size();
}

size_t builtInCountCueSize() {
    // Measured from the resource file itself, so a new cue needs no new number here.
    return pcmOf(readWholeFile(windowsPath(MORVICK_RES_DIR "/count.wav"))).size();
}

} // namespace

// Each case starts the program on its own preferences, checks the fields as they open, types where
// the case asks for it, and then looks for the taken values in the file and on the screen.
TEST(PreferencesDialog, OkCutsEachPositionToItsLimitWithAMessage) {
    RECT area = workAreaNow();
    // 270 is two steps of 90, one button of 80 and 10 pixels left free at the edge, so the Reset
    // button stays within the work area.
    const int leftLimit = area.right - 270;
    const int counterLimit = area.bottom - 560;
    // Guards the cases against a screen too small for them. Those that keep 510 and 50 uncut need
    // still more: a work area of at least 780 by 610.
    ASSERT_GT(leftLimit, 0);
    ASSERT_GT(counterLimit, 0);
    const char* LEFT = "Buttons position from left";
    const char* TOP = "Buttons position from top";
    const char* COUNTER = "Counter position from top";
    auto text = [](int value) { return std::to_string(value); };

    // The buttons' top is limited to the display top stored before the OK, less 45: 50 gives 5,
    // while 20 gives -25 and -1 gives -46, which both become 0. A stored -1 appears as 4294967295,
    // the same 32 bits read unsigned, and is therefore above its limit.
    struct Case {
        std::string name;
        std::vector<PreferenceChange> file;
        std::vector<std::string> shown; // the three fields on opening
        std::vector<std::string> typed; // none: the fields are left as they are
        // In the order of the fields, which is the order in which the messages must come.
        std::vector<SeenBox> boxes;
        // The values after OK, expected both in morvick.cfg and in the layout.
        std::vector<int> taken;
    } cases[] = {
        {"the defaults: the buttons' top is 5 above its limit",
         {},
         {"510", "10", "50"},
         {},
         {cut(TOP, 5)},
         {510, 5, 50}},
        {"each equal to its limit",
         {},
         {"510", "10", "50"},
         {text(leftLimit), "5", text(counterLimit)},
         {},
         {leftLimit, 5, counterLimit}},
        {"each one above its limit",
         {},
         {"510", "10", "50"},
         {text(leftLimit + 1), "6", text(counterLimit + 1)},
         {cut(LEFT, leftLimit), cut(TOP, 5), cut(COUNTER, counterLimit)},
         {leftLimit, 5, counterLimit}},
        {"emptied fields give 0", {}, {"510", "10", "50"}, {"", "", ""}, {}, {0, 0, 0}},
        {"-1 in the file shows unsigned and is cut; a limit below 0 is 0",
         {{BUTTONS_LEFT, "-1"}, {BUTTONS_TOP, "-1"}, {COUNTER_TOP, "-1"}},
         {"4294967295", "4294967295", "4294967295"},
         {},
         {cut(LEFT, leftLimit), cut(TOP, 0), cut(COUNTER, counterLimit)},
         {leftLimit, 0, counterLimit}},
        {"a display top under 45 cuts the buttons' top to 0",
         {{BUTTONS_TOP, "3"}, {COUNTER_TOP, "20"}},
         {"510", "3", "20"},
         {},
         {cut(TOP, 0)},
         {510, 0, 20}},
        {"0 under a limit below 0 stays",
         {{BUTTONS_TOP, "0"}, {COUNTER_TOP, "20"}},
         {"510", "0", "20"},
         {},
         {},
         {510, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quickPreferences(c.file));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL) << "F2 opened no Preferences dialog";
        for (int field = 0; field < 3; field++) {
            HWND control = GetDlgItem(dialog, POSITION_FIELDS[field]);
            EXPECT_EQ(windowText(control), c.shown[field]) << "field " << field;
            // An empty list leaves the fields alone, whereas a list of three empty strings clears
            // them.
            if (!c.typed.empty()) {
                ASSERT_TRUE(typeIntoField(control, c.typed[field])) << "field " << field;
            }
        }
        std::vector<SeenBox> boxes = clickOk(dialog);
        EXPECT_EQ(describe(boxes), describe(c.boxes));
        for (int field = 0; field < 3; field++)
            EXPECT_EQ(storedPreference(POSITION_LINES[field]), text(c.taken[field]))
                << "morvick.cfg line " << POSITION_LINES[field] + 1;
        // The new positions must show in the running program, without a restart.
        expectLayout(morvick, c.taken[0], c.taken[1], c.taken[2]);
        // OK logs the logging state even when it had to cut values, so this line shows that it ran
        // to its end.
        EXPECT_EQ(lastLogEvent(), " - Logging is enabled");
    }
}

// The margins behind the limits are the layout's at 96 DPI (270, 45 and 560 pixels),
// scaled with the screen as the buttons are; a limit below 0 is 0.
TEST(PreferencesDialog, TheLimitsMarginsScaleWithTheScreen) {
    RECT area = workAreaNow();
    const struct {
        DWORD dpi;
        // 144 DPI is one and a half times 96: 270 becomes 405, 560 becomes 840, and 45 becomes
        // 67.5, which is rounded up to 68. 192 DPI doubles them.
        int left, top, counter; // the margins
        int gap;                // between the Reset button at its limit and the edge
    } scales[] = {{96, 270, 45, 560, 10}, {144, 405, 68, 840, 15}, {192, 540, 90, 1120, 20}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(std::to_string(scale.dpi) + " DPI");
        // Set before the launch, so that the program starts at this scale.
        ScreenDpi dpi(scale.dpi);
        // A display top of 300 keeps the buttons' limit above 0 at each scale: 255, 232 and 210.
        prepareDataFolder(quickPreferences({{COUNTER_TOP, "300"}}));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL) << "F2 opened no Preferences dialog";
        // The counter's margin reaches 1,120 at 192 DPI. On a work area less high than that the
        // limit is 0, and the value typed below is 1.
        const int limits[] = {area.right - scale.left, 300 - scale.top,
                              std::max(0, (int)area.bottom - scale.counter)};
        for (int field = 0; field < 3; field++)
            ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, POSITION_FIELDS[field]),
                                      std::to_string(limits[field] + 1)));
        EXPECT_EQ(describe(clickOk(dialog)),
                  describe({cut("Buttons position from left", limits[0]),
                            cut("Buttons position from top", limits[1]),
                            cut("Counter position from top", limits[2])}));
        for (int field = 0; field < 3; field++)
            EXPECT_EQ(storedPreference(POSITION_LINES[field]), std::to_string(limits[field]));
        RECT reset = rectIn(morvick.resetButton, morvick.window);
        // The gap is what the margin leaves beside the buttons: at 144 DPI a step is 135 and a
        // button 120, so 405 - 270 - 120 = 15.
        EXPECT_EQ(area.right - reset.right, scale.gap);
        morvick.close();
        EXPECT_EQ(morvick.waitForExit(), 0u);
    }
}

// The three rounds share one program on purpose: the limit in a round comes from the display top
// that the OK before it stored.
TEST(PreferencesDialog, TheButtonsTopIsLimitedByTheDisplayTopFromBeforeTheOk) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    // Traced: 50 - 45 = 5 cuts the first 100 to 5. The 200 stored by that OK allows 155, so 100
    // passes in the second round. It passes in the third as well, because the new 50 counts from
    // the next OK on.
    struct Round {
        const char* name;
        const char* top;
        const char* counterTop;
        std::vector<SeenBox> boxes;
        int takenTop;
        int takenCounterTop;
    } rounds[] = {
        {"both raised: the old display top 50 limits the buttons to 5",
         "100",
         "200",
         {cut("Buttons position from top", 5)},
         5,
         200},
        {"the buttons raised again: the display's 200 now allows 100", "100", "200", {}, 100, 200},
        {"the display lowered: its old 200 still allows 100", "100", "50", {}, 100, 50},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, IDC_BUTTONSTOP), round.top));
        ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, IDC_COUNTERTOP), round.counterTop));
        EXPECT_EQ(describe(clickOk(dialog)), describe(round.boxes));
        EXPECT_EQ(storedPreference(BUTTONS_TOP), std::to_string(round.takenTop));
        EXPECT_EQ(storedPreference(COUNTER_TOP), std::to_string(round.takenCounterTop));
        expectLayout(morvick, 510, round.takenTop, round.takenCounterTop);
    }
}

TEST(PreferencesDialog, EnterIsOkEscDoesNothingAndTheCloseBoxTakesNothing) {
    struct Case {
        const char* name;
        std::function<void(HWND)> leave;
        // Whether the dialog closes.
        bool ends;
        // Whether the 300 typed into the left field reaches the file and the layout.
        bool takes;
    } cases[] = {
        {"Esc", [](HWND) { pressKey(VK_ESCAPE); }, false, false},
        {"Enter", [](HWND) { pressKey(VK_RETURN); }, true, true},
        {"the close box", [](HWND dialog) { clickCloseBoxOf(dialog); }, true, false},
        {"Alt+F4", [](HWND) { pressKey(VK_F4, {VK_MENU}); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons' top is within its limit here, so Enter has no message to show and a box
        // that does appear is a failure.
        prepareDataFolder(quietPreferences());
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        ASSERT_TRUE(typeIntoField(GetDlgItem(dialog, IDC_BUTTONSLEFT), "300"));
        ASSERT_TRUE(bringToFront(dialog));
        // In place before the dialog is left, so that an unexpected box is recorded instead of
        // keeping the dialog open.
        MessageBoxAnswerer answerer(morvick.processId());
        c.leave(dialog);
        if (c.ends) {
            EXPECT_TRUE(waitForClosed(dialog)) << "the dialog stays open";
        } else {
            // Waiting for a close that must not happen would prove nothing, so the program gets
            // time to react first. WM_CLOSE then ends the dialog, and the checks below are the
            // same for all cases.
            settle();
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog closed";
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            ASSERT_TRUE(waitForClosed(dialog));
        }
        EXPECT_EQ(describe(answerer.seen()), "");
        EXPECT_EQ(storedPreference(BUTTONS_LEFT), c.takes ? "300" : "510");
        expectLayout(morvick, c.takes ? 300 : 510, 5, 50);
        // Only OK logs the logging state. Without it the line from the start of the session is
        // still the last one.
        EXPECT_EQ(lastLogEvent(), c.takes ? " - Logging is enabled" : " - Session Start");
    }
}

// One session runs through the rounds, with a count after each OK, and the whole log is compared
// at the end.
TEST(PreferencesDialog, EveryOkLogsTheLoggingStateAndOnlyEnabledLoggingLogsCounts) {
    prepareDataFolder(quietPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Round {
        const char* name;
        bool toggle;
        // The state on opening, which must be what the round before left stored.
        int shownChecked;
        const char* stored;
    } rounds[] = {
        {"logging turned off", true, BST_CHECKED, "0"},
        {"OK with logging off", false, BST_UNCHECKED, "0"},
        {"logging turned on", true, BST_UNCHECKED, "1"},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        HWND box = GetDlgItem(dialog, IDC_ENABLELOG);
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), round.shownChecked);
        if (round.toggle) {
            clickOn(box);
            // The click is handled in the other process, so OK has to wait until the box has
            // really changed.
            ASSERT_TRUE(waitUntil(
                [&] { return SendMessageA(box, BM_GETCHECK, 0, 0) != round.shownChecked; }));
        }
        EXPECT_EQ(describe(clickOk(dialog)), "");
        EXPECT_EQ(storedPreference(LOGGING_ENABLED), round.stored);
        ASSERT_TRUE(morvick.bringToFront());
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    }
    morvick.close();
    ASSERT_EQ(morvick.waitForExit(), 0u);
    // The first two OKs each log the disabled state although logging is then off, and the counts 1
    // and 2 that follow them leave no line. The third OK turns logging on again, so the next count
    // is logged, with its true number 3.
    std::vector<std::string> expected = {
        " - Session Start",
        " - Logging is disabled",
        " - Logging is disabled",
        " - Logging is enabled",
        " - Count 3",
        " - Session End",
    };
    EXPECT_EQ(logEvents(), expected);
}

TEST(PreferencesDialog, AChosenWavFileIsTakenAtOnceEvenWhenTheDialogIsThenClosed) {
    // Without a capture file no sound can be measured, so the test stops here.
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    std::string tone = toneWav(0.3, 660);
    // A full path, because the dialog runs in another process and may look in another folder.
    std::string tonePath = fullPathOf("preferences_dialog_tone.wav");
    writeWholeFile(tonePath, tone);
    prepareDataFolder(quietPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    HWND dialog = openPreferences(morvick);
    ASSERT_NE(dialog, (HWND)NULL);
    HWND field = GetDlgItem(dialog, IDC_COUNTWAV);
    EXPECT_EQ(windowText(field), "No file selected");

    HWND open = browseCountWav(morvick, dialog);
    ASSERT_NE(open, (HWND)NULL) << "no open-file dialog";
    EXPECT_EQ(GetWindow(open, GW_OWNER), morvick.window);
    EXPECT_NE(windowText(GetDlgItem(open, FILE_TYPE_BOX)).find("WAV Files"), std::string::npos);
    HWND name = fileNameField(open);
    ASSERT_NE(name, (HWND)NULL) << "no file name field";
    ASSERT_TRUE(bringToFront(open));
    // Selects what the field holds, so that the typed path replaces it instead of being added to
    // it.
    ASSERT_TRUE(clickAndSelectAll(name));
    typeText(tonePath);
    // The keys arrive one by one. Enter pressed before the whole path is there would choose a file
    // by part of its name.
    ASSERT_TRUE(waitUntil([&] { return windowText(name) == tonePath; })) << windowText(name);
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitForClosed(open)) << "the open-file dialog stays open";
    // Windows ignores case in file names, so a path that comes back with other capitals is still
    // the same file.
    EXPECT_EQ(_stricmp(windowText(field).c_str(), tonePath.c_str()), 0) << windowText(field);

    // The close box can be clicked once the dialog is in front again, after the open-file dialog
    // has handed the foreground back.
    ASSERT_TRUE(backToPreferences(morvick, dialog));
    clickCloseBoxOf(dialog);
    ASSERT_TRUE(waitForClosed(dialog));
    // The record has the file although nothing was saved.
    EXPECT_EQ(countAndListen(morvick), (long long)pcmOf(tone).size());
    EXPECT_EQ(storedPreference(COUNT_WAV_FILE), "No file selected");
    morvick.close();
    // The program ends before the tone is deleted, so it cannot still have the file open.
    morvick.waitForExit();
    DeleteFileA(tonePath.c_str());
}

// Cancelling the choice changes the field at once but not the file to be played. The close box
// leaves it so: the path stays stored and the tone is heard. OK stores "No file selected", and the
// built-in cue is heard.
TEST(PreferencesDialog, ACancelledChoiceShowsNoFileSelectedAndOnlyOkStoresIt) {
    ASSERT_FALSE(capturePath().empty()) << "MORVICK_TEST_AUDIO is not set";
    std::string tone = toneWav(0.3, 660);
    std::string tonePath = fullPathOf("preferences_dialog_tone.wav");
    writeWholeFile(tonePath, tone);
    struct Case {
        const char* name;
        bool ok;
        std::string stored;
        // The size of the sound a count must play. It tells the two cases apart only while the
        // tone and the built-in cue differ in length.
        long long heard;
    } cases[] = {
        {"then the close box: the record keeps the file", false, tonePath,
         (long long)pcmOf(tone).size()},
        {"then OK: the built-in cue", true, "No file selected", (long long)builtInCountCueSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareDataFolder(quietPreferences({{COUNT_WAV_FILE, tonePath}}));
        Morvick morvick;
        ASSERT_TRUE(morvick.launch());
        HWND dialog = openPreferences(morvick);
        ASSERT_NE(dialog, (HWND)NULL);
        HWND field = GetDlgItem(dialog, IDC_COUNTWAV);
        EXPECT_EQ(windowText(field), tonePath);
        HWND open = browseCountWav(morvick, dialog);
        ASSERT_NE(open, (HWND)NULL) << "no open-file dialog";
        ASSERT_TRUE(bringToFront(open));
        pressKey(VK_ESCAPE);
        ASSERT_TRUE(waitForClosed(open)) << "Esc left the open-file dialog open";
        ASSERT_TRUE(backToPreferences(morvick, dialog));
        // The field is polled, because its text may change a moment after the open-file dialog has
        // closed.
        EXPECT_TRUE(waitUntil([&] { return windowText(field) == "No file selected"; }))
            << windowText(field);
        if (c.ok) {
            EXPECT_EQ(describe(clickOk(dialog)), "");
        } else {
            clickCloseBoxOf(dialog);
            ASSERT_TRUE(waitForClosed(dialog));
        }
        EXPECT_EQ(storedPreference(COUNT_WAV_FILE), c.stored);
        EXPECT_EQ(countAndListen(morvick), c.heard);
    }
    DeleteFileA(tonePath.c_str());
}
