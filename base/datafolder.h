// The data folder: "morvick" in the user's roaming application-data folder, or the
// program's own folder when PORTABLE_MARKER stands beside the program; both as UTF-8
// paths (base/widepath.h).
#pragma once

#define PORTABLE_MARKER "portable.txt"

// Fills folder (PATH_SIZE bytes) with the folder of the running program, without a
// trailing backslash except at a drive's root; false, leaving it empty, when the
// program's path does not fit.
bool findProgramFolder(char* folder);

// Fills folder (PATH_SIZE bytes) with the data folder and asks for it to be created;
// leaves it empty when it cannot be determined. The platform is asked on the first
// call only: the folder does not move during a run.
void findDataFolder(char* folder);

// Asks for the data folder to be created. An existing folder is the normal case; any
// real failure shows up when a file in it cannot be written or opened.
void createDataFolder(const char* folder);
