// What the report needs of the system that differs between Windows and the rest. Paths
// and texts are UTF-8 on every system.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// The command line's arguments after the program's name; on Windows read from the
// system's own wide-character command line, so that no character is lost.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Writes a UTF-8 text to stdout or stderr; on Windows a console shows its characters
// whatever its code page.
void printMessage(FILE* stream, const std::string& text);

// The program's own log and the report folder beside it, when there is a data folder
// (on Windows only); false where there is none.
bool findDefaultReport(std::string* logPath, std::string* reportFolder);

// fopen and remove for a UTF-8 path.
FILE* openFile(const std::string& path, const char* mode);
bool removeFile(const std::string& path);
// True when path names a file or folder, even one another program holds open.
bool fileExists(const std::string& path);

// Makes the folder unless it is one already; false with errno set.
bool makeFolder(const std::string& path);

// Puts from in the place of to, replacing an older file; false with the system's
// reason.
bool replaceFile(const std::string& from, const std::string& to, std::string* reason);

// The names of the files in folder (an empty folder is the current one); none when it
// cannot be listed.
std::vector<std::string> namesInFolder(const std::string& folder);

// A number no other process running now has: part of a run's own file names.
unsigned long processNumber();

// An exclusive hold on path, a file that lockFile makes and unlockFile removes. A
// second hold, from this process or another, is refused until the first ends, and a
// hold ends with its process.
enum LockResult { LOCK_TAKEN, LOCK_HELD_ELSEWHERE, LOCK_FAILED };
struct FileLock {
    std::string path;
    intptr_t handle;
};
// LOCK_FAILED with the system's reason.
LockResult lockFile(FileLock* lock, const std::string& path, std::string* reason);
void unlockFile(FileLock* lock);

// Opens the page in the default browser; false with the system's reason.
bool openInBrowser(const std::string& page, std::string* reason);

// A double-clicked program's console closes with it: give the reader time to read an
// error. Does nothing when the console belongs to a command prompt.
void holdOwnConsole();
