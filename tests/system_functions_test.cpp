// The functions of comdlg32, winmm and shell32, found on first use, under Wine: a DLL
// or function that cannot be loaded makes its call, and what the program does with
// it, fail as the call itself fails.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "base/systemfunctions.h"
#include "base/apppaths.h"
#include "base/datafolder.h"
#include "prefs/preferences.h"
#include "dialogs/preferencesdialog.h"
#include "prefs/preferencesfile.h"
#include "shell/aboutbox.h"
#include "shell/choosers.h"
#include "shell/help.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

static const char NO_SUCH_LIBRARY[] = "morvick-no-such-library.dll";

TEST(FindSystemFunction, FindsAFunctionOnceAsGetProcAddressDoes) {
    // The last three values describe an entry that has not been looked up yet.
    SystemFunction playSound = {"winmm.dll", "PlaySoundA", false, NULL, 0};
    FARPROC found = findSystemFunction(playSound);
    EXPECT_EQ(found, GetProcAddress(LoadLibraryA("winmm.dll"), "PlaySoundA"));
    EXPECT_TRUE(playSound.looked);
    // The entry keeps its first result, so the new name must have no effect; a fresh lookup would
    // give the address of PlaySoundW.
    playSound.name = "PlaySoundW";
    EXPECT_EQ(findSystemFunction(playSound), found) << "looked up a second time";
}

TEST(FindSystemFunction, ADllBesideTheProgramIsNeverTakenForASystemOne) {
    // planted.dll stands beside this test program only: the plain search finds it there.
    HMODULE planted = LoadLibraryA("planted.dll");
    // Shows that the plain search does find the DLL. Without this, the failure expected below
    // could just mean that the file is absent.
    ASSERT_NE(planted, (HMODULE)NULL) << "the planted DLL is not beside the test";
    ASSERT_NE(GetProcAddress(planted, "plantedFunction"), nullptr);
    // A module that is still loaded can be matched by its name without any folder being searched,
    // so it is released before the lookup.
    FreeLibrary(planted);
    SystemFunction function = {"planted.dll", "plantedFunction", false, NULL, 0};
    EXPECT_EQ(findSystemFunction(function), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
}

TEST(FindSystemFunction, AMissingDllOrFunctionGivesNoAddressAndItsReasonEveryTime) {
    // The first row fails at loading the DLL, the second at finding the function in a DLL that
    // does load.
    struct Case {
        const char* library;
        const char* name;
        DWORD error;
    } cases[] = {
        {NO_SUCH_LIBRARY, "PlaySoundA", ERROR_MOD_NOT_FOUND},
        {"winmm.dll", "NoSuchFunction", ERROR_PROC_NOT_FOUND},
    };
    for (const Case& row : cases) {
        SystemFunction function = {row.library, row.name, false, NULL, 0};
        EXPECT_EQ(findSystemFunction(function), nullptr) << row.library << " " << row.name;
        EXPECT_EQ(GetLastError(), row.error);
        // The entry now names a function that exists, so only a remembered failure can still give
        // no address.
        function.library = "winmm.dll";
        function.name = "PlaySoundA";
        // Clears the error left by the first call, so that the expected reason can only come from
        // the second.
        SetLastError(0);
        EXPECT_EQ(findSystemFunction(function), nullptr) << "looked up a second time";
        EXPECT_EQ(GetLastError(), row.error);
    }
}

// Every function of the table is taken from a DLL that does not exist, for one test.
class MissingSystemDlls : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table is shared by the whole test program, so its entries are kept together with any
        // lookups already made, and later tests get them back as they were.
        memcpy(saved_, systemFunctions, sizeof saved_);
        // Resetting the looked-up state matters as much as the DLL name: an entry resolved by an
        // earlier test would go on using its remembered address.
        for (SystemFunction& function : systemFunctions)
            function = {NO_SUCH_LIBRARY, function.name, false, NULL, 0};
    }
    void TearDown() override {
        memcpy(systemFunctions, saved_, sizeof saved_);
    }

  private:
    SystemFunction saved_[SYSTEM_FUNCTION_COUNT];
};

TEST_F(MissingSystemDlls, EveryCallAnswersAsItsOwnFailure) {
    // The buffers and the colour below start with recognisable values, so a failed call that wrote
    // to them would be noticed.
    char file[PATH_SIZE] = "unchanged";
    OPENFILENAMEA openFile = {};
    openFile.lStructSize = sizeof openFile;
    openFile.lpstrFile = file;
    openFile.nMaxFile = sizeof file;
    EXPECT_FALSE(callGetOpenFileNameA(&openFile));
    EXPECT_STREQ(file, "unchanged");

    LOGFONTA font = {};
    CHOOSEFONTA chooseFont = {};
    chooseFont.lStructSize = sizeof chooseFont;
    chooseFont.lpLogFont = &font;
    EXPECT_FALSE(callChooseFontA(&chooseFont));

    COLORREF custom[16] = {};
    CHOOSECOLORA chooseColor = {};
    chooseColor.lStructSize = sizeof chooseColor;
    chooseColor.rgbResult = 0x123456;
    chooseColor.lpCustColors = custom;
    EXPECT_FALSE(callChooseColorA(&chooseColor));
    EXPECT_EQ(chooseColor.rgbResult, 0x123456u);

    EXPECT_FALSE(callPlaySoundA("SystemAsterisk", NULL, 0));

    wchar_t folder[MAX_PATH] = L"unchanged";
    EXPECT_FALSE(callSHGetSpecialFolderPathW(NULL, folder, CSIDL_APPDATA, FALSE));
    EXPECT_STREQ(folder, L"unchanged");

    // ShellExecute reports failure as a value of 32 or less, not only as NULL, hence the
    // comparison.
    EXPECT_LE((UINT_PTR)callShellExecuteA(NULL, "open", "C:\\", NULL, NULL, SW_SHOWNORMAL), 32u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
    EXPECT_LE((UINT_PTR)callShellExecuteW(NULL, L"open", L"C:\\", NULL, NULL, SW_SHOWNORMAL), 32u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
}

TEST_F(MissingSystemDlls, TheChoosersOpenNothingAndChangeNothing) {
    setDefaultPreferences(&preferences);
    // Taken after the defaults are set, so the comparison at the end starts from a known state and
    // covers the whole structure.
    Preferences before = preferences;
    chooseDisplayFont();
    chooseTextColor();
    chooseBackgroundColor();
    char wavFile[PATH_SIZE] = NO_FILE_SELECTED;
    // The written \0 and the literal's own terminator together make the double null that ends a
    // filter list.
    EXPECT_EQ(chooseWavFile(NULL, "WAV Files\0*.wav\0", wavFile), 0);
    EXPECT_STREQ(wavFile, NO_FILE_SELECTED);
    EXPECT_EQ(memcmp(&before, &preferences, sizeof before), 0);
}

TEST_F(MissingSystemDlls, HelpAndTheWebPageShowTheirErrorBoxes) {
    // Must exist before the calls below, since each error box holds up its caller until a button
    // is pressed. By default it answers the boxes of this process with OK.
    MessageBoxAnswerer answerer;
    openHelpFile(NULL);
    openWebPage(NULL);
    // No waiting is needed: both calls have returned, and each box was recorded before it was
    // answered, so the order is that of the calls.
    std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Error!");
    EXPECT_EQ(seen[0].text, "Unable to open the program's help file");
    EXPECT_EQ(seen[1].caption, "Unable to connect to website!");
    EXPECT_EQ(seen[1].text, "Are you online now?");
}

TEST_F(MissingSystemDlls, WithNoDataFolderTheFirstSaveShowsTheWriteError) {
    // Clears any path left by an earlier test, so that the empty path checked below comes from the
    // failed folder lookup.
    appPaths = {};
    initPreferencesPath();
    EXPECT_STREQ(appPaths.preferencesFilePath, "");
    MessageBoxAnswerer answerer;
    loadPreferences();
    // The default value from the seventeen lines: the settings are usable even though they could
    // not be saved.
    EXPECT_EQ(preferences.buttonsLeft, 510);
    std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "An unexpected error has occurred!");
    EXPECT_EQ(seen[0].text, "Cannot write to user preferences file!");
}

// The second call finds the folder although the lookup could no longer be made.
TEST(DataFolder, IsLookedUpOnceAndAskedToBeCreatedAtEveryCall) {
    removeDataFolder();
    char first[PATH_SIZE];
    findDataFolder(first);
    EXPECT_EQ(std::string(first), dataFolder());
    // This test does not use the fixture, so it swaps this one entry and puts it back itself.
    SystemFunction saved = systemFunctions[GET_SPECIAL_FOLDER_PATH];
    systemFunctions[GET_SPECIAL_FOLDER_PATH] = {NO_SUCH_LIBRARY, "SHGetSpecialFolderPathW", false,
                                                NULL, 0};
    // With the folder gone, the second call has to create it again, using the path found by the
    // first.
    removeDataFolder();
    char second[PATH_SIZE];
    findDataFolder(second);
    // Restored before the checks, so the table is whole again whatever their outcome.
    systemFunctions[GET_SPECIAL_FOLDER_PATH] = saved;
    EXPECT_STREQ(second, first);
    EXPECT_NE(GetFileAttributesA(second), INVALID_FILE_ATTRIBUTES);
    removeDataFolder();
}
