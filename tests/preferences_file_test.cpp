// The preferences file on disk, under Wine: the first start, the whole-file save and
// what happens when the file cannot be written.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "log/programlog.h"
#include "base/apppaths.h"
#include "prefs/preferences.h"
#include "prefs/preferencesfile.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"
#include "tests/support/preferences_text.h"

// Runs loading and saving against a real data folder, with the global record and paths put back
// before each test. The tests then block the folder, the file or the path and check three things:
// the returned result, the message boxes and what is left on disk. The last test needs a window of
// its own, because it makes a save fail while the box of an earlier failure is still open.
static const char SAVE_ERROR_TEXT[] = "Cannot write to user preferences file!";

class PreferencesFileTest : public ::testing::Test {
  protected:
    // The record and the paths are globals that outlive a test, so both are reset here. The paths
    // are cleared before initPreferencesPath fills in the preferences path.
    void SetUp() override {
        removeDataFolder();
        appPaths = {};
        setDefaultPreferences(&preferences);
        initPreferencesPath();
    }
    void TearDown() override {
        removeDataFolder();
    }
    std::string file() const {
        return dataFolder() + "\\morvick.cfg";
    }
};

TEST_F(PreferencesFileTest, FirstStartSetsTheDefaultsAndWritesTheDefaultFile) {
    EXPECT_EQ(std::string(appPaths.preferencesFilePath), dataFolder() + "\\morvick.cfg");
    EXPECT_FALSE(fileExists(file()));
    loadPreferences();
    EXPECT_EQ(preferences.buttonsLeft, 510);
    EXPECT_STREQ(preferences.resetWavFile, NO_FILE_SELECTED);
    EXPECT_EQ(readWholeFile(file()), DEFAULT_PREFERENCES);
}

TEST_F(PreferencesFileTest, LoadReadsTheFileAndASaveReplacesItWhole) {
    // Thirteen numbers and four texts fill the record; the line after them belongs to no field.
    // The sixth number, 1, is buttonsLeft, which is changed to 600 before the save.
    writeWholeFile(file(), "0\n0\n0\n0\n0\n1\n2\n3\n255\n0\n-436\n400\n1\nCourier New\n"
                           "C:\\a.wav\nNo file selected\nNo file selected\n"
                           "a longer old tail that must not survive the save\n");
    loadPreferences();
    EXPECT_EQ(preferences.fontHeight, -436);
    EXPECT_STREQ(preferences.countWavFile, "C:\\a.wav");
    preferences.buttonsLeft = 600;
    EXPECT_TRUE(savePreferences());
    EXPECT_EQ(readWholeFile(file()), "0\n0\n0\n0\n0\n600\n2\n3\n255\n0\n-436\n400\n1\n"
                                     "Courier New\nC:\\a.wav\nNo file selected\n"
                                     "No file selected\n0\n0\n0\n255\n0\n124\n0\n");
    EXPECT_FALSE(fileExists(file() + ".new"));
}

TEST_F(PreferencesFileTest, ABlockedFolderRunsOnTheDefaultsWithOneMessage) {
    // The folder must go first so that a plain file can take its name; nothing can then be created
    // beneath that path.
    removeDataFolder();
    writeWholeFile(dataFolder(), "a file where the folder should be");
    MessageBoxAnswerer answerer;
    loadPreferences();
    EXPECT_EQ(preferences.counterTop, 50);
    // Counted before the next save, which fails as well and would add a message of its own.
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, "An unexpected error has occurred!");
    EXPECT_EQ(answerer.seen()[0].text, SAVE_ERROR_TEXT);
    EXPECT_FALSE(savePreferences());
}

TEST_F(PreferencesFileTest, ADataFolderRemovedWhileRunningIsMadeAgainBySave) {
    loadPreferences();
    removeDataFolder();
    MessageBoxAnswerer answerer;
    EXPECT_TRUE(savePreferences());
    EXPECT_TRUE(answerer.seen().empty()) << "the save reported a failure";
    EXPECT_EQ(readWholeFile(file()), DEFAULT_PREFERENCES);
}

TEST_F(PreferencesFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
    loadPreferences();
    preferences.buttonsTop = 99;
    {
        HeldFile held(file());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        EXPECT_FALSE(savePreferences());
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].text, SAVE_ERROR_TEXT);
    }
    EXPECT_EQ(readWholeFile(file()), DEFAULT_PREFERENCES);
    EXPECT_FALSE(fileExists(file() + ".new"));
    EXPECT_TRUE(savePreferences());
    // The line feeds on both sides make this match a whole line, not digits inside another number.
    EXPECT_NE(readWholeFile(file()).find("\n99\n"), std::string::npos);
}

TEST_F(PreferencesFileTest, AFolderInTheFilesPlaceIsNeverReadAndCannotBeReplaced) {
    CreateDirectoryA(file().c_str(), NULL);
    MessageBoxAnswerer answerer;
    loadPreferences();
    // The default weight shows that the load fell back; its one message comes from trying to write
    // the default file where the folder stands.
    EXPECT_EQ(preferences.fontWeight, 700);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_TRUE(GetFileAttributesA(file().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(PreferencesFileTest, AnUnusablePathFallsBackToTheDefaultsAndReportsEveryWrite) {
    appPaths.preferencesFilePath[0] = '\0';
    MessageBoxAnswerer answerer;
    loadPreferences();
    EXPECT_EQ(preferences.showStartupScreen, 1);
    EXPECT_FALSE(savePreferences());
    // One message comes from the load, which tries to write the defaults, and one from the
    // explicit save.
    EXPECT_EQ(answerer.seen().size(), 2u);
}

// While one write-error box is open its loop runs the program's other messages: a
// failing save among them is dropped without a box of its own.
namespace {
const UINT SAVE_NOW = WM_APP;
// Starts as true so that the test also fails if the nested save never runs.
bool nestedSaveResult = true;
int boxesAtTimer = 0;

// Message boxes have the window class #32770. The click is posted, not sent, so the box closes
// only after the enumeration has counted the others; returning TRUE keeps the enumeration going.
BOOL CALLBACK dismissDialog(HWND window, LPARAM) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") == 0) {
        boxesAtTimer++;
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

// A message box's own loop dispatches messages for every window of the thread, which is how this
// procedure gets to run while appendLogLine is still waiting for its box.
LRESULT CALLBACK nestingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == SAVE_NOW) {
        nestedSaveResult = savePreferences();
        return 0;
    }
    if (message == WM_TIMER) {
        // Long after the save: every box that is open now is counted and dismissed.
        KillTimer(window, 1);
        // The timer would fire again every 1500 ms, so it is stopped first and the boxes are
        // counted once.
        EnumThreadWindows(GetCurrentThreadId(), dismissDialog, 0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

TEST_F(PreferencesFileTest, ASaveThatFailsUnderAnOpenWriteErrorShowsNoSecondBox) {
    initLogPaths();
    removeDataFolder();
    writeWholeFile(dataFolder(), "a file where the folder should be");
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = nestingProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "NestedWriteError";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "NestedWriteError", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                                  windowClass.hInstance, NULL);
    ASSERT_NE(window, (HWND)NULL);
    // Both the message and the timer are set up before the failing write, because appendLogLine
    // does not return until its box is closed. The save runs first under the open box; 1500 ms
    // after being set, the timer counts the boxes and dismisses them. No MessageBoxAnswerer exists
    // yet, as it could close the box too early.
    PostMessageA(window, SAVE_NOW, 0, 0);
    SetTimer(window, 1, 1500, NULL);
    EXPECT_FALSE(appendLogLine("2024-03-05 09:00:02 - Session Start"));
    EXPECT_FALSE(nestedSaveResult) << "the save under the box did not fail";
    EXPECT_EQ(boxesAtTimer, 1) << "write-error boxes open at once";
    DestroyWindow(window);

    // Once the box is gone, the next failure shows it again.
    MessageBoxAnswerer answerer;
    EXPECT_FALSE(savePreferences());
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, SAVE_ERROR_TEXT);
}
