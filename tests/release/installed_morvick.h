// The release packages and what they put on the machine: running the installer and
// the uninstaller, the install folder, the shortcut, the Apps & features entry, and
// the installed program.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

// Exit codes of a silent installer that changed nothing: it found Morvick running (the
// uninstaller too), another setup running, or a file it could not write.
const DWORD EXIT_MORVICK_RUNS = 3;
const DWORD EXIT_SETUP_RUNS = 4;
const DWORD EXIT_NOT_WRITTEN = 5;

// For everyone: Program Files and HKLM; for the current user only: the user's local
// application data and HKCU.
enum class InstallMode { AllUsers, CurrentUser };
const char* modeName(InstallMode mode);
inline void PrintTo(InstallMode mode, std::ostream* out) {
    *out << modeName(mode);
}

std::string setupPath();
std::string zipPath();

// The names of the files of one package, "zip" or "setup", in the order of
// tools/release-files.txt.
std::vector<std::string> packagedFiles(const std::string& package);

// Runs a command line and waits for it to end; its exit code, or STILL_ACTIVE.
DWORD run(const std::string& commandLine, DWORD milliseconds = 60000);

// A mode's default install folder and Start-menu folder.
std::string defaultInstallFolder(InstallMode mode = InstallMode::AllUsers);
std::string startMenuFolder(InstallMode mode = InstallMode::AllUsers);
// The three shortcuts' names in the Start-menu folder.
extern const char* const SHORTCUT_NAMES[3];

// Runs the installer silently with the mode's switch, or none when switch is false,
// into folder unless it is empty; its exit code.
DWORD installSilently(InstallMode mode = InstallMode::AllUsers, const std::string& folder = "",
                      bool withSwitch = true);

// Runs the installed uninstaller silently from a copy, as it runs itself, so that its
// exit code is the uninstall's; the exit code.
DWORD uninstallSilently(const std::string& folder);

// Uninstalls whatever is installed in either mode and removes what is left, so that
// every case starts and ends on a machine without Morvick installed.
void removeAnyInstall();

// The names of the files in a folder, sorted; empty when there is no folder.
std::vector<std::string> filesIn(const std::string& folder);

// A value of a mode's Apps & features entry, and whether the entry exists.
std::string uninstallValue(InstallMode mode, const char* name);
DWORD uninstallNumber(InstallMode mode, const char* name);
bool uninstallEntryExists(InstallMode mode);
// How many of a mode's Apps & features entries are named Morvick.
int entriesNamedMorvick(InstallMode mode);

// A visible control anywhere inside a window whose text holds part, or NULL.
HWND controlWithText(HWND window, const std::string& part);
// The same, waited for.
HWND waitForControlWithText(HWND window, const std::string& part);
// The texts of the visible controls inside a window, one a line, for a failure message.
std::string textsIn(HWND window);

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
