// The release packages under Wine, as a user installs, runs and removes Morvick: the
// silent installer puts down the files, the shortcut and the Apps & features entry;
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
    std::string folder = defaultInstallFolder();
};

std::vector<std::string> installedFiles() {
    std::vector<std::string> names = packagedFiles("setup");
    names.push_back("uninstall.exe");
    std::sort(names.begin(), names.end());
    return names;
}

// What an install consists of, to show that a refused run changed none of it.
std::string installState(const std::string& folder) {
    std::string state;
    for (const std::string& name : filesIn(folder)) {
        std::string path = folder + "\\" + name;
        state += name + " " + std::to_string(readWholeFile(path).size()) + "\n";
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            state += std::to_string(data.ftLastWriteTime.dwLowDateTime) + "\n";
    }
    for (const char* name : {"DisplayName", "DisplayVersion", "InstallLocation", "UninstallString"})
        state += uninstallValue(name) + "\n";
    return state + (fileExists(shortcutPath()) ? "shortcut" : "no shortcut");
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

} // namespace

TEST_F(Installer, ASilentInstallPutsDownTheFilesTheShortcutAndTheEntry) {
    ASSERT_EQ(installSilently(), 0u);

    EXPECT_EQ(filesIn(folder), installedFiles());
    EXPECT_FALSE(fileExists(folder + "\\portable.txt"))
        << "an installed copy keeps no data beside it";
    EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
    EXPECT_EQ(readWholeFile(folder + "\\morvickhelp.chm"),
              readWholeFile(windowsPath(MORVICK_HELP_FILE)));
    for (const char* text : {"README.txt", "LICENSE.txt"})
        EXPECT_TRUE(crlfOnly(readWholeFile(folder + "\\" + text))) << text << " is not CRLF";

    Shortcut shortcut = readShortcut(shortcutPath());
    EXPECT_EQ(shortcut.target, folder + "\\morvick.exe");
    EXPECT_EQ(shortcut.workingFolder, folder);

    EXPECT_EQ(uninstallValue("DisplayName"), "Morvick");
    EXPECT_EQ(uninstallValue("DisplayVersion"), MORVICK_VERSION);
    EXPECT_EQ(uninstallValue("Publisher"), "The Morvick developers");
    EXPECT_EQ(uninstallValue("DisplayIcon"), folder + "\\morvick.exe,0");
    EXPECT_EQ(uninstallValue("InstallLocation"), folder);
    EXPECT_EQ(uninstallValue("UninstallString"), "\"" + folder + "\\uninstall.exe\"");
    size_t bytes = 0;
    for (const std::string& name : filesIn(folder))
        bytes += readWholeFile(folder + "\\" + name).size();
    // In whole KB, as Apps & features shows it.
    EXPECT_NEAR(uninstallNumber("EstimatedSize"), bytes / 1024.0, 1.0);
    EXPECT_EQ(entriesNamedMorvick(), 1);
}

TEST_F(Installer, TheInstalledProgramStartsFromItsFolderAndOpensTheInstalledHelp) {
    ASSERT_EQ(installSilently(), 0u);
    Shortcut shortcut = readShortcut(shortcutPath());
    ASSERT_EQ(shortcut.target, folder + "\\morvick.exe");
    // Only the installed help file is there to be opened.
    ASSERT_NE(windowsPath(MORVICK_HELP_FILE), folder + "\\morvickhelp.chm");
    expectRunsAndOpensItsHelp(shortcut.target, shortcut.workingFolder);
}

TEST_F(Installer, NothingIsInstalledOrRemovedWhileMorvickRuns) {
    ASSERT_EQ(installSilently(), 0u);
    std::string installed = installState(folder);
    {
        InstalledMorvick morvick(folder + "\\morvick.exe", folder);
        ASSERT_TRUE(morvick.waitForWindow());
        EXPECT_EQ(installSilently(), EXIT_MORVICK_RUNS);
        EXPECT_EQ(uninstallSilently(folder), EXIT_MORVICK_RUNS);
        EXPECT_EQ(installState(folder), installed);
        EXPECT_EQ(morvick.close(), 0u);
    }
    // Once it has ended, both go ahead.
    EXPECT_EQ(installSilently(), 0u);
    EXPECT_EQ(uninstallSilently(folder), 0u);
}

TEST_F(Installer, UninstallingRemovesWhatWasInstalledAndKeepsTheDataFolder) {
    ASSERT_EQ(installSilently(), 0u);
    {
        InstalledMorvick morvick(folder + "\\morvick.exe", folder);
        ASSERT_TRUE(morvick.waitForWindow());
        EXPECT_EQ(morvick.close(), 0u);
    }
    std::string log = readWholeFile(logPath());
    std::string preferences = readWholeFile(preferencesPath());
    ASSERT_FALSE(log.empty());
    ASSERT_FALSE(preferences.empty());
    std::vector<std::string> data = filesIn(dataFolder());

    // As Apps & features does: the registered command, which hands over to a copy of
    // the uninstaller and returns at once.
    std::string command = uninstallValue("QuietUninstallString");
    ASSERT_FALSE(command.empty());
    EXPECT_EQ(run(command), 0u);
    bool removed = waitUntil(
        [&] {
            return GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
                   !fileExists(shortcutPath()) && !uninstallEntryExists();
        },
        30000);
    EXPECT_TRUE(removed) << "left in the install folder: "
                         << ::testing::PrintToString(filesIn(folder));
    EXPECT_FALSE(fileExists(shortcutPath()));
    EXPECT_FALSE(uninstallEntryExists());
    EXPECT_EQ(entriesNamedMorvick(), 0);

    EXPECT_EQ(filesIn(dataFolder()), data);
    EXPECT_EQ(readWholeFile(logPath()), log);
    EXPECT_EQ(readWholeFile(preferencesPath()), preferences);
}

TEST_F(Installer, AFileOfTheUsersInTheInstallFolderStaysWithItsFolder) {
    ASSERT_EQ(installSilently(), 0u);
    writeWholeFile(folder + "\\notes.txt", "door 3");
    EXPECT_EQ(uninstallSilently(folder), 0u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(readWholeFile(folder + "\\notes.txt"), "door 3");
    EXPECT_FALSE(uninstallEntryExists());
}

TEST_F(Installer, InstallingAgainReplacesTheFilesAndKeepsOneEntry) {
    ASSERT_EQ(installSilently(), 0u);
    writeWholeFile(folder + "\\morvick.exe", "damaged");
    ASSERT_EQ(installSilently(), 0u);
    EXPECT_EQ(readWholeFile(folder + "\\morvick.exe"), readWholeFile(windowsPath(MORVICK_EXE)));
    EXPECT_EQ(filesIn(folder), installedFiles());
    EXPECT_EQ(entriesNamedMorvick(), 1);

    // Into another folder (/D=): the earlier install goes, one entry names the new one.
    std::string elsewhere = "C:\\Morvick Elsewhere";
    ASSERT_EQ(installSilently(elsewhere), 0u);
    EXPECT_EQ(filesIn(elsewhere), installedFiles());
    EXPECT_TRUE(filesIn(folder).empty()) << ::testing::PrintToString(filesIn(folder));
    EXPECT_EQ(entriesNamedMorvick(), 1);
    EXPECT_EQ(uninstallValue("InstallLocation"), elsewhere);
    EXPECT_EQ(readShortcut(shortcutPath()).target, elsewhere + "\\morvick.exe");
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
