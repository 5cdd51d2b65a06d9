// The system bits for a native build: no data folder, no default browser.
#include "report/system.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

bool findDefaultReport(std::string*, std::string*) {
    return false;
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    int error = errno;
    struct stat status;
    if (error == EEXIST && stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        error = ENOTDIR;
    }
    errno = error;
    return false;
}

bool replaceFile(const std::string& from, const std::string& to, std::string* reason) {
    if (rename(from.c_str(), to.c_str()) == 0)
        return true;
    *reason = strerror(errno);
    return false;
}

bool openInBrowser(const std::string&, std::string* reason) {
    *reason = "no default browser here";
    return false;
}

void holdOwnConsole() {}
