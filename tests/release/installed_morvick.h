// The release packages and what they put on the machine: running the installer and
// the uninstaller, the install folder, the shortcut, the Apps & features entry, and
// the installed program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Exit code of a silent installer or uninstaller that found Morvick running.
const DWORD EXIT_MORVICK_RUNS = 3;

std::string setupPath();
std::string zipPath();

// The names of the files of one package, "zip" or "setup", in the order of
// tools/release-files.txt.
std::vector<std::string> packagedFiles(const std::string& package);

// Runs a command line and waits for it to end; its exit code, or STILL_ACTIVE.
DWORD run(const std::string& commandLine, DWORD milliseconds = 60000);

// The default install folder, Program Files\Morvick, and the Start-menu shortcut.
std::string defaultInstallFolder();
std::string shortcutPath();

// Runs the installer silently, into folder unless it is empty; its exit code.
DWORD installSilently(const std::string& folder = "");

// Runs the installed uninstaller silently from a copy, as it runs itself, so that its
// exit code is the uninstall's; the exit code.
DWORD uninstallSilently(const std::string& folder);

// Uninstalls whatever is installed and removes what is left, so that every case
// starts and ends on a machine without Morvick installed.
void removeAnyInstall();

// The names of the files in a folder, sorted; empty when there is no folder.
std::vector<std::string> filesIn(const std::string& folder);

// A value of the Apps & features entry, and whether the entry exists.
std::string uninstallValue(const char* name);
DWORD uninstallNumber(const char* name);
bool uninstallEntryExists();
// How many Apps & features entries are named Morvick.
int entriesNamedMorvick();

struct Shortcut {
    std::string target;
    std::string workingFolder;
};
// Reads a .lnk file; empty fields when it cannot be read.
Shortcut readShortcut(const std::string& path);

// A copy of Morvick started as its shortcut starts it; it is killed, if still running,
// when this ends.
class InstalledMorvick {
  public:
    InstalledMorvick(const std::string& program, const std::string& folder);
    ~InstalledMorvick();
    bool started() const {
        return process_.hProcess != NULL;
    }
    DWORD processId() const {
        return process_.dwProcessId;
    }
    // Waits for the main window, visible and idle, and brings it to the foreground.
    bool waitForWindow();
    // Closes the main window and waits for the process to end; its exit code.
    DWORD close();

    HWND window = NULL;

  private:
    PROCESS_INFORMATION process_ = {};
};
