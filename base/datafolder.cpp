// Where the program keeps its files: a folder "morvick" in the roaming app data.
#include "base/datafolder.h"

#include <windows.h>
#include <shlobj.h>
#include <string.h>

#include "base/systemfunctions.h"
#include "base/apppaths.h"
#include "base/widepath.h"

// The data folder as the first lookup found it, for the whole run: empty when it could
// not be determined.
static char dataFolder[PATH_SIZE];
static bool dataFolderLooked;

static void lookUpDataFolder() {
    dataFolderLooked = true;
    wchar_t roaming[MAX_PATH];
    char found[PATH_SIZE];
    if (!callSHGetSpecialFolderPathW(NULL, roaming, CSIDL_APPDATA, FALSE) ||
        !utf8Path(roaming, found))
        return;
    if (!joinPath(found, "morvick"))
        return;
    strcpy(dataFolder, found);
}

void findDataFolder(char* folder) {
    if (!dataFolderLooked)
        lookUpDataFolder();
    strcpy(folder, dataFolder);
    if (folder[0] != '\0')
        createDataFolder(folder);
}

void createDataFolder(const char* folder) {
    CreateDirectoryW(widePath(folder).text, NULL);
}
