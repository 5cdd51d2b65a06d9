// The paths of the program's two files, built once at main-window creation.
#pragma once

enum {
    PATH_SIZE = 260, // paths and WAV files, terminator included
};

// The program's two files in the data folder. The report finds the log by this name.
#define PREFERENCES_FILE_NAME "morvick.cfg"
#define LOG_FILE_NAME "morvicklog.txt"
// The lines a run ended with that could not be written to the log; the next start puts
// them into it.
#define UNWRITTEN_LOG_FILE_NAME "morvicklog-unwritten.txt"

// An empty path is unusable: the folder could not be found or the path would not fit.
struct AppPaths {
    char preferencesFilePath[PATH_SIZE];
    char logFolderPath[PATH_SIZE];
    char logFilePath[PATH_SIZE];
};

extern AppPaths appPaths;

// Joins name to a folder (PATH_SIZE bytes) with one backslash between them, unless the
// folder already ends in one. Refuses, leaving the folder as it was and answering
// false, when the folder is empty or the result would not fit.
bool joinPath(char* folder, const char* name);
