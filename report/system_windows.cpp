// The system bits on Windows: the program's data folder, replacing a file that a
// spreadsheet may still hold, and the default browser.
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

bool findDefaultReport(std::string* logPath, std::string* reportFolder) {
    char folder[PATH_SIZE];
    findDataFolder(folder);
    if (folder[0] == '\0')
        return false;
    *logPath = std::string(folder) + "\\morvicklog.txt";
    *reportFolder = std::string(folder) + "\\report";
    return true;
}

bool makeFolder(const std::string& path) {
    if (_mkdir(path.c_str()) == 0)
        return true;
    int error = errno;
    // The C library's _stat takes no trailing separator, except after a drive.
    std::string folder = path;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    struct _stat status;
    if (error == EEXIST && _stat(folder.c_str(), &status) == 0) {
        if (status.st_mode & _S_IFDIR)
            return true;
        error = ENOTDIR;
    }
    errno = error;
    return false;
}

bool replaceFile(const std::string& from, const std::string& to, std::string* reason) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    *reason = lastErrorText(GetLastError());
    return false;
}

bool openInBrowser(const std::string& page, std::string* reason) {
    if (!shellRequestFailed(ShellExecuteA(NULL, "open", page.c_str(), NULL, NULL, SW_SHOWNORMAL)))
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
