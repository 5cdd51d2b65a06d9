// Running the release packages and reading what they installed.
#include "tests/release/installed_morvick.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "res/version.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

// Runs the installer, the uninstaller and the installed program as child processes, and reads back
// the files, shortcuts and registry values they leave. One InstallMode picks the registry root and
// both folders, through rootOf, defaultInstallFolder and startMenuFolder. The silent runs go
// through run, which answers STILL_ACTIVE when it has no exit code to give. removeAnyInstall
// combines these helpers to clear both modes. The window helpers search child windows by their
// text. InstalledMorvick owns one running program, and its waitForWindow must find the window
// before close can post to it.
static const char UNINSTALL_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
static const char MORVICK_ENTRY[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvick";

std::string setupPath() {
    return windowsPath(MORVICK_RELEASE_DIR "/morvick-" MORVICK_VERSION "-setup.exe");
}

std::string zipPath() {
    return windowsPath(MORVICK_RELEASE_DIR "/morvick-" MORVICK_VERSION "-win32.zip");
}

// A line is kind, source, name and an optional package. A line with no fourth field belongs to
// every package, one ending in "setup" only to "setup". Lines with fewer than three fields or
// starting with # are skipped.
std::vector<std::string> packagedFiles(const std::string& package) {
    std::vector<std::string> names;
    std::ifstream list(MORVICK_RELEASE_FILES);
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string kind, source, name, only;
        if (fields >> kind >> source >> name && kind[0] != '#' &&
            (!(fields >> only) || only == package))
            names.push_back(name);
    }
    return names;
}

DWORD run(const std::string& commandLine, DWORD milliseconds) {
    // CreateProcessA takes a non-const command line, so it gets a writable copy.
    std::string command = commandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return STILL_ACTIVE;
    // Stays STILL_ACTIVE (259) after a timeout: the code 1 given to TerminateProcess is not read
    // back, so a killed run cannot pass for a program that returned 1.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

static std::string shellFolder(int id) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(NULL, id, NULL, SHGFP_TYPE_CURRENT, path);
    return path;
}

const char* modeName(InstallMode mode) {
    return mode == InstallMode::AllUsers ? "AllUsers" : "CurrentUser";
}

static HKEY rootOf(InstallMode mode) {
    return mode == InstallMode::AllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::string defaultInstallFolder(InstallMode mode) {
    if (mode == InstallMode::AllUsers)
        return shellFolder(CSIDL_PROGRAM_FILES) + "\\Morvick";
    return shellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Morvick";
}

std::string startMenuFolder(InstallMode mode) {
    return shellFolder(mode == InstallMode::AllUsers ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS) +
           "\\Morvick";
}

// Kept in the byte order filesIn sorts by, since the two lists are compared directly: a space
// (0x20) comes before a dot (0x2E), so "Morvick Help.lnk" precedes "Morvick.lnk".
const char* const SHORTCUT_NAMES[3] = {"Morvick Counting Report.lnk", "Morvick Help.lnk",
                                       "Morvick.lnk"};

DWORD installSilently(InstallMode mode, const std::string& folder, bool withSwitch) {
    std::string command = "\"" + setupPath() + "\" /S";
    if (withSwitch)
        command += std::string(" /") + modeName(mode);
    // /D= comes last and unquoted, spaces and all, as the installer reads it.
    if (!folder.empty())
        command += " /D=" + folder;
    return run(command);
}

DWORD uninstallSilently(const std::string& folder) {
    char temporary[MAX_PATH] = "";
    GetTempPathA(sizeof temporary, temporary);
    // Windows does not delete an executable while it runs, so the copy runs from the temporary
    // folder and leaves the installed uninstall.exe free to be removed.
    std::string copy = std::string(temporary) + "morvick-uninstall.exe";
    // FALSE overwrites a copy left by an earlier run. With no uninstaller in the folder nothing
    // runs, and the answer is STILL_ACTIVE.
    if (!CopyFileA((folder + "\\uninstall.exe").c_str(), copy.c_str(), FALSE))
        return STILL_ACTIVE;
    // _?= names the install folder, last and unquoted; the copy then works in place.
    DWORD code = run("\"" + copy + "\" /S _?=" + folder);
    DeleteFileA(copy.c_str());
    return code;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search promises no order. This one is by byte, capitals first: "README.txt" comes before
    // "morvick.exe".
    std::sort(names.begin(), names.end());
    return names;
}

static std::string registryText(HKEY root, const char* key, const char* name) {
    char value[1024] = "";
    DWORD size = sizeof value;
    // A missing value and one too long for the buffer both give "", the same as a value that is
    // empty.
    if (RegGetValueA(root, key, name, RRF_RT_REG_SZ, NULL, value, &size) != 0)
        return "";
    return value;
}

std::string uninstallValue(InstallMode mode, const char* name) {
    return registryText(rootOf(mode), MORVICK_ENTRY, name);
}

DWORD uninstallNumber(InstallMode mode, const char* name) {
    // Remains 0 when the value is missing, so callers cannot tell that from a stored 0.
    DWORD value = 0;
    DWORD size = sizeof value;
    RegGetValueA(rootOf(mode), MORVICK_ENTRY, name, RRF_RT_REG_DWORD, NULL, &value, &size);
    return value;
}

bool uninstallEntryExists(InstallMode mode) {
    HKEY key;
    if (RegOpenKeyExA(rootOf(mode), MORVICK_ENTRY, 0, KEY_READ, &key) != 0)
        return false;
    RegCloseKey(key);
    return true;
}

int entriesNamedMorvick(InstallMode mode) {
    HKEY key;
    if (RegOpenKeyExA(rootOf(mode), UNINSTALL_KEY, 0, KEY_READ, &key) != 0)
        return 0;
    int named = 0;
    // Registry key names have at most 255 characters, so each fits with its terminator and does
    // not end the loop early.
    char subkey[256];
    for (DWORD i = 0; RegEnumKeyA(key, i, subkey, sizeof subkey) == 0; i++) {
        std::string path = std::string(UNINSTALL_KEY) + "\\" + subkey;
        // Adds 1 for a match. It goes by DisplayName, not by key name, so it also counts an entry
        // under another key, which uninstallEntryExists would not see.
        named += registryText(rootOf(mode), path.c_str(), "DisplayName") == "Morvick";
    }
    RegCloseKey(key);
    return named;
}

// Goes one level deep: RemoveDirectoryA refuses a folder that is not empty, so one with a
// subfolder stays.
static void removeFolder(const std::string& folder) {
    for (const std::string& name : filesIn(folder))
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

void removeAnyInstall() {
    for (InstallMode mode : {InstallMode::AllUsers, InstallMode::CurrentUser}) {
        std::vector<std::string> folders = {defaultInstallFolder(mode), "C:\\Morvick Elsewhere"};
        // Read before any uninstaller runs, because uninstalling removes the entry that names a
        // folder chosen with /D=.
        std::string registered = uninstallValue(mode, "InstallLocation");
        if (!registered.empty())
            folders.push_back(registered);
        for (const std::string& folder : folders) {
            if (fileExists(folder + "\\uninstall.exe"))
                uninstallSilently(folder);
            // Clears what the uninstaller left, or everything when there was none; its exit code
            // is not looked at.
            removeFolder(folder);
        }
        removeFolder(startMenuFolder(mode));
        RegDeleteKeyA(rootOf(mode), MORVICK_ENTRY);
    }
    // Morvick 1.1's one shortcut.
    DeleteFileA((shellFolder(CSIDL_COMMON_PROGRAMS) + "\\Morvick.lnk").c_str());
}

struct TextSearch {
    const std::string& part;
    HWND found;
};

static BOOL CALLBACK findText(HWND child, LPARAM context) {
    TextSearch& search = *(TextSearch*)context;
    if (IsWindowVisible(child) && windowText(child).find(search.part) != std::string::npos) {
        search.found = child;
        // FALSE ends the enumeration, so the first match wins.
        return FALSE;
    }
    return TRUE;
}

HWND controlWithText(HWND window, const std::string& part) {
    TextSearch search = {part, NULL};
    EnumChildWindows(window, findText, (LPARAM)&search);
    return search.found;
}

static BOOL CALLBACK collectText(HWND child, LPARAM texts) {
    if (IsWindowVisible(child))
        *(std::string*)texts += windowText(child) + "\n";
    return TRUE;
}

std::string textsIn(HWND window) {
    std::string texts;
    EnumChildWindows(window, collectText, (LPARAM)&texts);
    return texts;
}

HWND waitForControlWithText(HWND window, const std::string& part) {
    HWND found = NULL;
    // Each poll overwrites found, so it is NULL after a timeout.
    waitUntil([&] { return (found = controlWithText(window, part)) != NULL; });
    return found;
}

Shortcut readShortcut(const std::string& path) {
    Shortcut shortcut;
    CoInitialize(NULL);
    IShellLinkA* link = NULL;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   (void**)&link))) {
        IPersistFile* file = NULL;
        wchar_t widePath[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file)) &&
            SUCCEEDED(file->Load(widePath, STGM_READ))) {
            char text[MAX_PATH] = "";
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, NULL, SLGP_RAWPATH)))
                shortcut.target = text;
            text[0] = '\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
                shortcut.workingFolder = text;
        }
        // Released out here because file is set even when Load fails. Both interfaces must go
        // before CoUninitialize.
        if (file != NULL)
            file->Release();
        link->Release();
    }
    CoUninitialize();
    return shortcut;
}

InstalledMorvick::InstalledMorvick(const std::string& program, const std::string& folder) {
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, folder.c_str(), &startup,
                        &process_))
        process_ = {};
}

InstalledMorvick::~InstalledMorvick() {
    if (process_.hProcess == NULL)
        return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess does not wait for the end; until then morvick.exe could not be deleted
        // by the cleanup that follows.
        WaitForSingleObject(process_.hProcess, WAIT_MS);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

bool InstalledMorvick::waitForWindow() {
    if (!waitUntil([&] {
            std::vector<HWND> found = windowsOf(processId(), "Morvick");
            window = found.empty() ? NULL : found[0];
            return window != NULL;
        }))
        return false;
    if (WaitForInputIdle(process_.hProcess, WAIT_MS) != 0)
        return false;
    // In front for a moment without a break: Wine may undo a first switch.
    DWORD steadySince = GetTickCount();
    return waitUntil([&] {
        if (GetForegroundWindow() != window) {
            SetForegroundWindow(window);
            steadySince = GetTickCount();
            return false;
        }
        // Each loss of the foreground restarts the 300 ms. The unsigned difference holds when the
        // tick count wraps: from 0xFFFFFF9C to 0xC8 is still 300.
        return GetTickCount() - steadySince >= 300;
    });
}

DWORD InstalledMorvick::close() {
    PostMessageA(window, WM_CLOSE, 0, 0);
    // On a timeout the process is left running for the destructor to kill.
    if (WaitForSingleObject(process_.hProcess, WAIT_MS) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
