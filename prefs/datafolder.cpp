// Where the program keeps its files: a folder "morvick" in the roaming app data.
#include "prefs/apppaths.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string.h>

AppPaths appPaths;

void findDataFolder(char* folder) {
    folder[0] = '\0';
    char found[MAX_PATH];
    if (!SHGetSpecialFolderPathA(NULL, found, CSIDL_APPDATA, FALSE))
        return;
    if (!PathAppendA(found, "morvick"))
        return;
    // An existing folder is the normal case; any real failure shows up when a file
    // in it cannot be written.
    CreateDirectoryA(found, NULL);
    strcpy(folder, found);
}

void appendFileName(char* path, const char* name) {
    if (path[0] == '\0' || strlen(path) + strlen(name) >= PATH_SIZE) {
        path[0] = '\0';
        return;
    }
    strcat(path, name);
}
