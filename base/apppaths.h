// The paths of the program's two files, built once at main-window creation.
#pragma once

enum {
    PATH_SIZE = 260, // paths and WAV files, terminator included
};

// An empty path is unusable: the folder could not be found or the path would not fit.
struct AppPaths {
    char preferencesFilePath[PATH_SIZE];
    char logFolderPath[PATH_SIZE];
    char logFilePath[PATH_SIZE];
};

extern AppPaths appPaths;

// Appends a file name by plain concatenation; empties the path if it would not fit.
void appendFileName(char* path, const char* name);

// Joins name to a folder (PATH_SIZE bytes) with one backslash between them, unless the
// folder already ends in one. Refuses, leaving the folder as it was and answering
// false, when the folder is empty or the result would not fit.
bool joinPath(char* folder, const char* name);
