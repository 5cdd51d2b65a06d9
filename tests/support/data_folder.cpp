/*
 * Gives tests control over the files in the application data folder and over a helper process. The
 * path from dataFolder() is what removeDataFolder() clears, and the file functions work in binary,
 * so bytes pass through without newline translation. HeldFile starts the helper in its constructor
 * and ends the exchange in its destructor, using two named events.
 */
#include "tests/support/data_folder.h"

#include <shlobj.h>

#include <fstream>
#include <sstream>

std::string dataFolder() {
    char path[MAX_PATH];
    SHGetSpecialFolderPathA(NULL, path, CSIDL_APPDATA, TRUE);
    return std::string(path) + "\\morvick";
}

void removeDataFolder() {
    std::string folder = dataFolder();
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(folder.c_str());
        return;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // Entries go first because RemoveDirectoryA only removes empty directories; a subfolder
        // with contents therefore stays, and so does the folder.
        do {
            std::string path = folder + "\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

bool fileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Wine maps Z: to the root by default, so "/tmp/a" becomes "Z:\tmp\a".
std::string windowsPath(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

HeldFile::HeldFile(const std::string& path) {
    std::string name = "MorvickTestHold" + std::to_string(GetCurrentProcessId());
    // Both events exist before the helper starts, and the process id in their names keeps parallel
    // test runs apart.
    HANDLE ready = CreateEventA(NULL, TRUE, FALSE, (name + "Ready").c_str());
    release_ = CreateEventA(NULL, TRUE, FALSE, (name + "Release").c_str());
    std::string command = "\"" + windowsPath(HOLDFILE_EXE) + "\" \"" + path + "\" " + name;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process_)) {
        HANDLE waits[] = {ready, process_.hProcess};
        // Waiting on the process too means an early exit ends the wait at once, leaving held_ not
        // true, as does a 20-second timeout.
        held_ = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
    }
    CloseHandle(ready);
}

HeldFile::~HeldFile() {
    // Signalled before the wait, which would otherwise sit out its 20 seconds if the helper is
    // waiting for this event.
    SetEvent(release_);
    if (process_.hProcess != NULL) {
        WaitForSingleObject(process_.hProcess, 20000);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    CloseHandle(release_);
}
