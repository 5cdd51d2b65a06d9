// What the report needs of the system that differs between Windows and the rest.
#pragma once

#include <string>

// The program's own log and the report folder beside it, when there is a data folder
// (on Windows only); false where there is none.
bool findDefaultReport(std::string* logPath, std::string* reportFolder);

// Makes the folder unless it is one already; false with errno set.
bool makeFolder(const std::string& path);

// Puts from in the place of to, replacing an older file; false with the system's
// reason.
bool replaceFile(const std::string& from, const std::string& to, std::string* reason);

// Opens the page in the default browser; false with the system's reason.
bool openInBrowser(const std::string& page, std::string* reason);

// A double-clicked program's console closes with it: give the reader time to read an
// error. Does nothing when the console belongs to a command prompt.
void holdOwnConsole();
