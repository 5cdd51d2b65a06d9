// The system bits on Windows: the program's data folder, replacing a file that a
// spreadsheet may still hold, and the default browser. Every name goes through the
// wide-character functions, so that a path or label of any characters works whatever
// the system's code page.
#include "report/system.h"

#include <windows.h>
#include <direct.h>
#include <errno.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "base/apppaths.h"
#include "base/datafolder.h"
#include "base/errorbox.h"
#include "base/systemfunctions.h"

static std::string lastErrorText(DWORD error) {
    char text[512];
    systemReasonText(error, text, sizeof text);
    size_t length = strlen(text);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == '.' || text[length - 1] == ' '))
        length--;
    if (length == 0)
        return "error " + std::to_string(error);
    // Some texts hold a place for a name, which the callers give beside them.
    std::string reason(text, length);
    size_t insert = reason.find("%1");
    if (insert != std::string::npos)
        reason.replace(insert, 2, "the file");
    return reason;
}

static std::wstring wide(const std::string& text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), NULL, 0);
    std::wstring result(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), &result[0], length);
    return result;
}

static std::string utf8(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    if (length <= 1)
        return "";
    std::string result(length - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], length, NULL, NULL);
    return result;
}

std::vector<std::string> commandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == NULL)
        return arguments;
    for (int i = 1; i < count; i++)
        arguments.push_back(utf8(argv[i]));
    LocalFree(argv);
    return arguments;
}

// Bytes into a file or pipe; characters onto a console.
void printMessage(FILE* stream, const std::string& text) {
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(handle, &mode)) {
        fputs(text.c_str(), stream);
        return;
    }
    fflush(stream);
    std::wstring characters = wide(text);
    DWORD written;
    WriteConsoleW(handle, characters.data(), (DWORD)characters.size(), &written, NULL);
}

bool findDefaultReport(std::string* logPath, std::string* reportFolder) {
    char folder[PATH_SIZE];
    findDataFolder(folder);
    if (folder[0] == '\0')
        return false;
    // The data folder comes as UTF-8 (base/widepath.h), as this program's paths are.
    std::string path = folder;
    *logPath = path + "\\" LOG_FILE_NAME;
    *reportFolder = path + "\\report";
    return true;
}

FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(wide(path).c_str(), wide(mode).c_str());
}

bool removeFile(const std::string& path) {
    return DeleteFileW(wide(path).c_str()) != 0;
}

bool fileExists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool makeFolder(const std::string& path) {
    std::wstring folder = wide(path);
    if (_wmkdir(folder.c_str()) == 0)
        return true;
    int error = errno;
    // The C library's _stat takes no trailing separator, except after a drive.
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    struct _stat status;
    if (error == EEXIST && _wstat(folder.c_str(), &status) == 0) {
        if (status.st_mode & _S_IFDIR)
            return true;
        error = ENOTDIR;
    }
    errno = error;
    return false;
}

bool replaceFile(const std::string& from, const std::string& to, std::string* reason) {
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    *reason = lastErrorText(GetLastError());
    return false;
}

std::vector<std::string> namesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::string pattern = folder.empty() ? "*" : folder + "\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(wide(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(utf8(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

unsigned long processNumber() {
    return GetCurrentProcessId();
}

// Opened without sharing and removed when closed, so that a run that ends in any way
// lets the next one in.
LockResult lockFile(FileLock* lock, const std::string& path, std::string* reason) {
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            return LOCK_HELD_ELSEWHERE;
        *reason = lastErrorText(error);
        return LOCK_FAILED;
    }
    lock->path = path;
    lock->handle = (intptr_t)file;
    return LOCK_TAKEN;
}

void unlockFile(FileLock* lock) {
    if (lock->path.empty())
        return;
    CloseHandle((HANDLE)lock->handle);
    lock->path.clear();
}

bool openInBrowser(const std::string& page, std::string* reason) {
    if (!shellRequestFailed(
            ShellExecuteW(NULL, L"open", wide(page).c_str(), NULL, NULL, SW_SHOWNORMAL)))
        return true;
    *reason = lastErrorText(GetLastError());
    return false;
}

void holdOwnConsole() {
    DWORD processes[2];
    // Only this program on the console: it was started by a double-click.
    if (GetConsoleProcessList(processes, 2) != 1)
        return;
    fputs("Press Enter to close this window.\n", stderr);
    getchar();
}
