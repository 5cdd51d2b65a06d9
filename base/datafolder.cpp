// Where the program keeps its files: a folder "morvick" in the roaming app data, or
// the program's own folder for a portable copy.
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

bool findProgramFolder(char* folder) {
    wchar_t program[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, program, MAX_PATH);
    char* name = (length > 0 && length < MAX_PATH && utf8Path(program, folder))
                     ? strrchr(folder, '\\')
                     : NULL;
    if (name == NULL) {
        folder[0] = '\0';
        return false;
    }
    // A drive's root keeps its backslash: "C:" alone names the drive's current folder.
    if (name == folder + 2 && folder[1] == ':')
        name[1] = '\0';
    else
        name[0] = '\0';
    return true;
}

// A copy run from a folder of its own (a USB stick, a locked-down PC) keeps its files
// there when the file PORTABLE_MARKER stands beside it.
static bool findPortableFolder(char* folder) {
    char marker[PATH_SIZE];
    if (!findProgramFolder(folder))
        return false;
    strcpy(marker, folder);
    if (!joinPath(marker, PORTABLE_MARKER))
        return false;
    DWORD attributes = GetFileAttributesW(widePath(marker).text);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static void lookUpDataFolder() {
    dataFolderLooked = true;
    wchar_t roaming[MAX_PATH];
    char found[PATH_SIZE];
    if (findPortableFolder(found)) {
        strcpy(dataFolder, found);
        return;
    }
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
