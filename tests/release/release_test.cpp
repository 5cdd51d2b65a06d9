// The release packages under Wine, as a user installs, runs and removes Morvick: the
// silent installer, for everyone or for the current user, puts down the files, the
// Start-menu shortcuts and the Apps & features entry, or nothing when it cannot;
// the installed program runs and opens its help; nothing is installed or removed while
// Morvick runs; the uninstaller removes exactly what was installed and leaves the data
// folder alone; the portable zip holds its files and runs where it is unpacked.
#include <gtest/gtest.h>

#include <algorithm>

#include "res/version.h"

#include "tests/e2e/driver.h"
#include "tests/e2e/help_viewer.h"
#include "tests/release/installed_morvick.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

// Every case starts and ends with Morvick not installed.
class Installer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fileExists(setupPath())) << setupPath() << " is missing: run tools/package.sh";
        removeAnyInstall();
        prepareDataFolder(quickPreferences());
    }
    void TearDown() override {
        closeHelpViewers();
        removeAnyInstall();
    }
};

// The same, once for each install mode.
class EitherMode : public Installer, public ::testing::WithParamInterface<InstallMode> {
  protected:
    InstallMode mode = GetParam();
    InstallMode otherMode =
        GetParam() == InstallMode::AllUsers ? InstallMode::CurrentUser : InstallMode::AllUsers;
    std::string folder = defaultInstallFolder(GetParam());
};

std::vector<std::string> installedFiles() {
    std::vector<std::string> names = packagedFiles("setup");
    names.push_back("uninstall.exe");
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> shortcutNames() {
    return std::vector<std::string>(std::begin(SHORTCUT_NAMES), std::end(SHORTCUT_NAMES));
}

// What an install consists of, to show that a refused run changed none of it.
std::string installState(InstallMode mode, const std::string& folder) {
    std::string state;
    for (const std::string& name : filesIn(folder)) {
        // From the folder, which shows the size of a file held open too.
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExA((folder + "\\" + name).c_str(), GetFileExInfoStandard, &data);
        state += name + " " + std::to_string(data.nFileSizeLow) + " " +
                 std::to_string(data.ftLastWriteTime.dwLowDateTime) + "\n";
    }
    for (const char* name : {"DisplayName", "DisplayVersion", "InstallLocation", "UninstallString"})
        state += uninstallValue(mode, name) + "\n";
    for (const std::string& name : filesIn(startMenuFolder(mode)))
        state += name + "\n";
    return state;
}

bool crlfOnly(const std::string& text) {
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    return text.find("\r\n") != std::string::npos;
}

// Starts the program as a user does, waits for its window, presses F1 and expects the
// help viewer with no error box; then closes both.
void expectRunsAndOpensItsHelp(const std::string& program, const std::string& folder) {
    closeHelpViewers();
    InstalledMorvick morvick(program, folder);
    ASSERT_TRUE(morvick.started()) << program;
    ASSERT_TRUE(morvick.waitForWindow()) << "no window of " << program;
    MessageBoxAnswerer answerer(morvick.processId());
    pressKey(VK_F1);
    EXPECT_TRUE(waitUntil([] { return helpViewers().size() == 1; }))
        << "F1 opened no help viewer titled " << MORVICK_HELP_TITLE;
    Sleep(1000);
    EXPECT_TRUE(answerer.seen().empty()) << answerer.seen()[0].text;
    closeHelpViewers();
    EXPECT_EQ(morvick.close(), 0u);
}

// The data folder's files and their bytes.
std::string dataFolderState() {
    std::string state;
    for (const std::string& name : filesIn(dataFolder()))
        state += name + "\n" + readWholeFile(dataFolder() + "\\" + name) + "\n";
    return state;
}

std::string nameOfMode(const ::testing::TestParamInfo<InstallMode>& info) {
    return modeName(info.param);
}

} // namespace

TEST_P(EitherMode, ASilentInstallPutsDownTheFilesTheShortcutsAndTheEntryOfItsModeOnly) {
    ASSERT_EQ(installSilently(mode), 0u);

    EXPECT_EQ(filesIn(folder), installedFiles());
    EXPECT_FALSE(fileExists(folder + "\\portable.txt"))
        << "an installed copy keeps no data beside it";
    EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
    EXPECT_EQ(readWholeFile(folder + "\\morvickhelp.chm"),
              readWholeFile(windowsPath(MORVICK_HELP_FILE)));
    for (const char* text : {"README.txt", "LICENSE.txt"})
        EXPECT_TRUE(crlfOnly(readWholeFile(folder + "\\" + text))) << text << " is not CRLF";

    std::string menu = startMenuFolder(mode);
    ASSERT_EQ(filesIn(menu), shortcutNames()) << menu;
    for (const std::string& name : shortcutNames()) {
        Shortcut shortcut = readShortcut(menu + "\\" + name);
        EXPECT_TRUE(fileExists(shortcut.target)) << name << " points at " << shortcut.target;
        EXPECT_EQ(shortcut.target.rfind(folder + "\\", 0), 0u) << name << ": " << shortcut.target;
    }
    Shortcut morvick = readShortcut(menu + "\\Morvick.lnk");
    EXPECT_EQ(morvick.target, folder + "\\morvick.exe");
    EXPECT_EQ(morvick.workingFolder, folder);
    EXPECT_EQ(readShortcut(menu + "\\Morvick Help.lnk").target, folder + "\\morvickhelp.chm");
    EXPECT_EQ(readShortcut(menu + "\\Morvick Counting Report.lnk").target,
              folder + "\\morvick-report.exe");

    EXPECT_EQ(uninstallValue(mode, "DisplayName"), "Morvick");
    EXPECT_EQ(uninstallValue(mode, "DisplayVersion"), MORVICK_VERSION);
    EXPECT_EQ(uninstallValue(mode, "Publisher"), "The Morvick developers");
    EXPECT_EQ(uninstallValue(mode, "DisplayIcon"), folder + "\\morvick.exe,0");
    EXPECT_EQ(uninstallValue(mode, "InstallLocation"), folder);
    EXPECT_EQ(uninstallValue(mode, "UninstallString"), "\"" + folder + "\\uninstall.exe\"");
    size_t bytes = 0;
    for (const std::string& name : filesIn(folder))
        bytes += readWholeFile(folder + "\\" + name).size();
    // In whole KB, as Apps & features shows it.
    EXPECT_NEAR(uninstallNumber(mode, "EstimatedSize"), bytes / 1024.0, 1.0);
    EXPECT_EQ(entriesNamedMorvick(mode), 1);

    // Nothing of the other mode's: no folder, no shortcuts, no entry.
    EXPECT_FALSE(fileExists(defaultInstallFolder(otherMode)));
    EXPECT_FALSE(fileExists(startMenuFolder(otherMode)));
    EXPECT_FALSE(uninstallEntryExists(otherMode));
    EXPECT_EQ(entriesNamedMorvick(otherMode), 0);
}

TEST_F(Installer, ASilentInstallWithNoModeIsForEveryone) {
    ASSERT_EQ(installSilently(InstallMode::AllUsers, "", false), 0u);
    EXPECT_EQ(filesIn(defaultInstallFolder(InstallMode::AllUsers)), installedFiles());
    EXPECT_TRUE(uninstallEntryExists(InstallMode::AllUsers));
    EXPECT_FALSE(uninstallEntryExists(InstallMode::CurrentUser));
}

TEST_F(Installer, TheInstalledProgramStartsFromItsFolderAndOpensTheInstalledHelp) {
    std::string folder = defaultInstallFolder(InstallMode::CurrentUser);
    ASSERT_EQ(installSilently(InstallMode::CurrentUser), 0u);
    Shortcut shortcut = readShortcut(startMenuFolder(InstallMode::CurrentUser) + "\\Morvick.lnk");
    ASSERT_EQ(shortcut.target, folder + "\\morvick.exe");
    // Only the installed help file is there to be opened.
    ASSERT_NE(windowsPath(MORVICK_HELP_FILE), folder + "\\morvickhelp.chm");
    expectRunsAndOpensItsHelp(shortcut.target, shortcut.workingFolder);
}

TEST_P(EitherMode, NothingIsInstalledOrRemovedWhileMorvickRuns) {
    ASSERT_EQ(installSilently(mode), 0u);
    std::string installed = installState(mode, folder);
    {
        InstalledMorvick morvick(folder + "\\morvick.exe", folder);
        ASSERT_TRUE(morvick.waitForWindow());
        EXPECT_EQ(installSilently(mode), EXIT_MORVICK_RUNS);
        EXPECT_EQ(uninstallSilently(folder), EXIT_MORVICK_RUNS);
        EXPECT_EQ(installState(mode, folder), installed);
        EXPECT_EQ(morvick.close(), 0u);
    }
    // Once it has ended, both go ahead.
    EXPECT_EQ(installSilently(mode), 0u);
    EXPECT_EQ(uninstallSilently(folder), 0u);
}

TEST_P(EitherMode, UninstallingRemovesWhatWasInstalledAndKeepsTheDataFolder) {
    ASSERT_EQ(installSilently(mode), 0u);
    {
        InstalledMorvick morvick(folder + "\\morvick.exe", folder);
        ASSERT_TRUE(morvick.waitForWindow());
        EXPECT_EQ(morvick.close(), 0u);
    }
    ASSERT_FALSE(readWholeFile(logPath()).empty());
    ASSERT_FALSE(readWholeFile(preferencesPath()).empty());
    std::string data = dataFolderState();

    // As Apps & features does: the registered command, which hands over to a copy of
    // the uninstaller and returns at once.
    std::string command = uninstallValue(mode, "QuietUninstallString");
    ASSERT_FALSE(command.empty());
    EXPECT_EQ(run(command), 0u);
    std::string menu = startMenuFolder(mode);
    bool removed = waitUntil(
        [&] { return !fileExists(folder) && !fileExists(menu) && !uninstallEntryExists(mode); },
        30000);
    EXPECT_TRUE(removed) << "left in the install folder: "
                         << ::testing::PrintToString(filesIn(folder))
                         << "; in the Start menu: " << ::testing::PrintToString(filesIn(menu));
    EXPECT_FALSE(uninstallEntryExists(mode));
    EXPECT_EQ(entriesNamedMorvick(mode), 0);

    EXPECT_EQ(dataFolderState(), data);
}

TEST_F(Installer, AFileOfTheUsersInTheInstallFolderStaysWithItsFolder) {
    std::string folder = defaultInstallFolder();
    ASSERT_EQ(installSilently(), 0u);
    writeWholeFile(folder + "\\notes.txt", "door 3");
    EXPECT_EQ(uninstallSilently(folder), 0u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(readWholeFile(folder + "\\notes.txt"), "door 3");
    EXPECT_FALSE(uninstallEntryExists(InstallMode::AllUsers));
}

TEST_P(EitherMode, InstallingAgainReplacesTheFilesAndKeepsOneEntry) {
    ASSERT_EQ(installSilently(mode), 0u);
    writeWholeFile(folder + "\\morvick.exe", "damaged");
    ASSERT_EQ(installSilently(mode), 0u);
    EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
    EXPECT_EQ(filesIn(folder), installedFiles());
    EXPECT_EQ(entriesNamedMorvick(mode), 1);

    // With no switch an upgrade keeps the earlier install's mode and folder.
    ASSERT_EQ(installSilently(mode, "", false), 0u);
    EXPECT_EQ(uninstallValue(mode, "InstallLocation"), folder);
    EXPECT_FALSE(uninstallEntryExists(otherMode));

    // Into another folder (/D=): the earlier install goes, one entry names the new one.
    std::string elsewhere = "C:\\Morvick Elsewhere";
    ASSERT_EQ(installSilently(mode, elsewhere), 0u);
    EXPECT_EQ(filesIn(elsewhere), installedFiles());
    EXPECT_FALSE(fileExists(folder)) << ::testing::PrintToString(filesIn(folder));
    EXPECT_EQ(entriesNamedMorvick(mode), 1);
    EXPECT_EQ(uninstallValue(mode, "InstallLocation"), elsewhere);
    EXPECT_EQ(readShortcut(startMenuFolder(mode) + "\\Morvick.lnk").target,
              elsewhere + "\\morvick.exe");
}

INSTANTIATE_TEST_SUITE_P(Modes, EitherMode,
                         ::testing::Values(InstallMode::AllUsers, InstallMode::CurrentUser),
                         nameOfMode);

bool checked(HWND box) {
    return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Clicks a control of a window until what it does shows: Wine with no window manager
// now and then drops a click on a window it is still activating.
HWND clickFor(HWND window, HWND control, const std::string& nextText) {
    HWND found = NULL;
    for (int attempt = 0; attempt < 3 && found == NULL; attempt++) {
        bringToFront(window);
        clickOn(control);
        waitUntil([&] { return (found = controlWithText(window, nextText)) != NULL; }, 3000);
    }
    return found;
}

// Through the pages as a person goes: Welcome, the licence with Next, the mode, the
// folder, and the last page's choices.
TEST_F(Installer, TheWizardInstallsForMeOnlyIntoMyOwnFolder) {
    const int NEXT = 1;
    std::string folder = defaultInstallFolder(InstallMode::CurrentUser);
    Program setup(setupPath());
    ASSERT_TRUE(setup.start());
    HWND wizard = waitForDialog(setup.processId(), "Morvick Setup");
    ASSERT_NE(wizard, (HWND)NULL);
    HWND next = GetDlgItem(wizard, NEXT);
    ASSERT_NE(waitForControlWithText(wizard, "Welcome to Morvick Setup"), (HWND)NULL);

    ASSERT_NE(clickFor(wizard, next, "Morvick is free software"), (HWND)NULL) << textsIn(wizard);
    EXPECT_EQ(windowText(next), "&Next >") << "the licence asks for an agreement";

    HWND forMe = clickFor(wizard, next, "Install for me only");
    ASSERT_NE(forMe, (HWND)NULL) << textsIn(wizard);
    EXPECT_NE(controlWithText(wizard, "Install for everyone on this computer"), (HWND)NULL);
    for (int attempt = 0; attempt < 3 && !checked(forMe); attempt++) {
        clickOn(forMe);
        waitUntil([&] { return checked(forMe); }, 3000);
    }
    ASSERT_TRUE(checked(forMe));

    ASSERT_NE(clickFor(wizard, next, folder), (HWND)NULL)
        << "the folder page shows no " << folder << " but:\n"
        << textsIn(wizard);
    EXPECT_EQ(windowText(next), "&Install");

    HWND runMorvick = clickFor(wizard, next, "Run Morvick");
    ASSERT_NE(runMorvick, (HWND)NULL) << textsIn(wizard);
    HWND showHelp = controlWithText(wizard, "Show the help");
    ASSERT_NE(showHelp, (HWND)NULL);
    EXPECT_TRUE(checked(runMorvick));
    EXPECT_FALSE(checked(showHelp));
    for (int attempt = 0; attempt < 3 && checked(runMorvick); attempt++) {
        clickOn(runMorvick);
        waitUntil([&] { return !checked(runMorvick); }, 3000);
    }
    ASSERT_FALSE(checked(runMorvick));
    for (int attempt = 0; attempt < 3 && setup.running(); attempt++) {
        clickOn(next);
        setup.waitForExit(3000);
    }
    EXPECT_EQ(setup.waitForExit(), 0u);

    EXPECT_EQ(filesIn(folder), installedFiles());
    EXPECT_EQ(uninstallValue(InstallMode::CurrentUser, "InstallLocation"), folder);
    EXPECT_FALSE(uninstallEntryExists(InstallMode::AllUsers));
    EXPECT_EQ(filesIn(startMenuFolder(InstallMode::CurrentUser)), shortcutNames());
}

TEST_F(Installer, TheUninstallerSaysWhereTheLogAndSettingsStay) {
    std::string folder = defaultInstallFolder();
    ASSERT_EQ(installSilently(), 0u);
    // It hands over to a copy of itself, whose window this finds.
    ASSERT_EQ(run("\"" + folder + "\\uninstall.exe\""), 0u);
    HWND uninstaller = NULL;
    ASSERT_TRUE(waitUntil(
        // Its caption ends in its page's, a space.
        [&] { return (uninstaller = FindWindowA("#32770", "Morvick Uninstall ")) != NULL; }));
    DWORD processId = 0;
    GetWindowThreadProcessId(uninstaller, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);

    HWND text = waitForControlWithText(uninstaller, "Your log and settings stay");
    ASSERT_NE(text, (HWND)NULL);
    EXPECT_NE(windowText(text).find(dataFolder()), std::string::npos) << windowText(text);
    clickOn(GetDlgItem(uninstaller, 1));
    EXPECT_TRUE(waitUntil([&] { return !uninstallEntryExists(InstallMode::AllUsers); }));
    // Its last page waits for Close.
    HWND close = GetDlgItem(uninstaller, 1);
    EXPECT_TRUE(waitUntil([&] { return windowText(close) == "&Close"; }));
    clickOn(close);
    EXPECT_EQ(WaitForSingleObject(process, WAIT_MS), WAIT_OBJECT_0);
    TerminateProcess(process, 1);
    CloseHandle(process);
    EXPECT_FALSE(fileExists(folder));
}

TEST_F(Installer, AFolderThatCannotBeMadeEndsTheInstallWithNoEntryAndNoShortcut) {
    // A file where the folder should be.
    std::string blocked = "C:\\Morvick Elsewhere";
    writeWholeFile(blocked, "not a folder");
    EXPECT_EQ(installSilently(InstallMode::AllUsers, blocked), EXIT_NOT_WRITTEN);
    EXPECT_EQ(readWholeFile(blocked), "not a folder");
    EXPECT_FALSE(uninstallEntryExists(InstallMode::AllUsers));
    EXPECT_FALSE(fileExists(startMenuFolder(InstallMode::AllUsers)));
    DeleteFileA(blocked.c_str());
}

// A reinstall that finds one of the files it replaces held open by another program
// fails before it changes anything: the earlier install stays as it was.
TEST_F(Installer, AReinstallThatCannotReplaceAHeldFileLeavesTheEarlierInstallAsItWas) {
    std::string folder = defaultInstallFolder();
    for (const char* held : {"morvickhelp.chm", "morvick-report.exe"}) {
        SCOPED_TRACE(held);
        ASSERT_EQ(installSilently(), 0u);
        // So that a replaced file would show.
        writeWholeFile(folder + "\\morvick.exe", "earlier");
        std::string earlier = installState(InstallMode::AllUsers, folder);
        {
            HeldFile hold(folder + "\\" + held);
            ASSERT_TRUE(hold.held());
            EXPECT_EQ(installSilently(), EXIT_NOT_WRITTEN);
            EXPECT_EQ(installState(InstallMode::AllUsers, folder), earlier);
        }
        EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), "earlier");
        // Once it is free, the reinstall goes ahead.
        EXPECT_EQ(installSilently(), 0u);
        EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
        removeAnyInstall();
    }
}

TEST_F(Installer, ASecondSetupIsRefusedWhileOneRuns) {
    Program first(setupPath());
    ASSERT_TRUE(first.start());
    ASSERT_NE(waitForDialog(first.processId(), "Morvick Setup"), (HWND)NULL);
    for (InstallMode mode : {InstallMode::AllUsers, InstallMode::CurrentUser}) {
        EXPECT_EQ(installSilently(mode), EXIT_SETUP_RUNS) << modeName(mode);
        EXPECT_FALSE(fileExists(defaultInstallFolder(mode))) << modeName(mode);
        EXPECT_FALSE(uninstallEntryExists(mode)) << modeName(mode);
    }
}

TEST(PortableZip, HoldsExactlyItsFilesAndRunsWhereItIsUnpacked) {
    std::string portable = windowsPath(MORVICK_PORTABLE_DIR);
    std::vector<std::string> expected = packagedFiles("zip");
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(filesIn(portable), expected) << "unpacked from " << zipPath();
    EXPECT_EQ(readWholeFile(portable + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
    for (const char* text : {"README.txt", "LICENSE.txt", "portable.txt"})
        EXPECT_TRUE(crlfOnly(readWholeFile(portable + "\\" + text))) << text << " is not CRLF";
    EXPECT_NE(readWholeFile(portable + "\\portable.txt").find("%APPDATA%\\morvick"),
              std::string::npos)
        << "portable.txt does not say where the data goes without it";

    // Unpacked with its portable.txt, it keeps its files where it stands.
    removeDataFolder();
    writeWholeFile(portable + "\\morvick.cfg", quickPreferences());
    expectRunsAndOpensItsHelp(portable + "\\morvick.exe", portable);
    EXPECT_NE(readWholeFile(portable + "\\morvicklog.txt").find(" - Session Start\n"),
              std::string::npos);
    EXPECT_FALSE(fileExists(dataFolder())) << "%APPDATA%\\morvick was made";
}
