// The system bits for a native build: no data folder, no default browser.
#include "report/system.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Meets the system interface with plain POSIX calls, which get the paths' bytes unchanged. Where a
// later call could overwrite an errno that is still needed, it is saved first. The hold on a path
// is the one part with state: lockFile leaves an open, locked descriptor in FileLock, and
// unlockFile needs it to end the hold.
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and argv + 1 would put the start past the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void printMessage(FILE* stream, const std::string& text) {
    fputs(text.c_str(), stream);
}

bool findDefaultReport(std::string*, std::string*) {
    return false;
}

FILE* openFile(const std::string& path, const char* mode) {
    return fopen(path.c_str(), mode);
}

bool removeFile(const std::string& path) {
    return remove(path.c_str()) == 0;
}

bool fileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    int error = errno;
    struct stat status;
    if (error == EEXIST && stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        // Something other than a folder has the name, so the caller's message says that instead of
        // EEXIST's text.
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

std::vector<std::string> namesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (listing == NULL)
        return names;
    while (struct dirent* entry = readdir(listing))
        names.push_back(entry->d_name);
    closedir(listing);
    return names;
}

unsigned long processNumber() {
    return (unsigned long)getpid();
}

LockResult lockFile(FileLock* lock, const std::string& path, std::string* reason) {
    for (;;) {
        // Closed on exec, since a started program that inherited the descriptor would keep the
        // flock alive after this one ends.
        int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file < 0) {
            *reason = strerror(errno);
            return LOCK_FAILED;
        }
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            close(file);
            if (error == EWOULDBLOCK)
                return LOCK_HELD_ELSEWHERE;
            *reason = strerror(error);
            return LOCK_FAILED;
        }
        // The file may have been removed by the run that held it, between this open
        // and this lock: a hold counts only on the file that is there now.
        struct stat held, there;
        if (fstat(file, &held) == 0 && stat(path.c_str(), &there) == 0 &&
            held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
            lock->path = path;
            lock->handle = file;
            return LOCK_TAKEN;
        }
        close(file);
    }
}

void unlockFile(FileLock* lock) {
    if (lock->path.empty())
        return;
    // Removed while still locked: if closed first, another run could lock this file and pass its
    // check, then lose the name to this unlink, and a third run could create and lock a new file
    // beside it.
    unlink(lock->path.c_str());
    close((int)lock->handle);
    lock->path.clear();
}

bool openInBrowser(const std::string&, std::string* reason) {
    *reason = "no default browser here";
    return false;
}

void holdOwnConsole() {}
