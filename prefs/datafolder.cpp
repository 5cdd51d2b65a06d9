// Where the program keeps its files: a folder "morvick" in the roaming app data.
#include "prefs/datafolder.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string.h>

void findDataFolder(char* folder) {
    folder[0] = '\0';
    char found[MAX_PATH];
    if (!SHGetSpecialFolderPathA(NULL, found, CSIDL_APPDATA, FALSE))
        return;
    if (!PathAppendA(found, "morvick"))
        return;
    createDataFolder(found);
    strcpy(folder, found);
}

void createDataFolder(const char* folder) {
    CreateDirectoryA(folder, NULL);
}
