// The preferences file on disk. A save writes a temporary file beside it, forces it to
// the disk and then replaces the old file in one step, so neither a failed save nor a
// power cut leaves half a file (or an empty one) under the file's name.
#include "prefs/preferencesfile.h"

#include <windows.h>
#include <errno.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

#include "base/apppaths.h"
#include "base/datafolder.h"
#include "base/dpi.h"
#include "base/widepath.h"
#include "prefs/preferences.h"
#include "base/errorbox.h"
#include "res/messages.h"

void initPreferencesPath() {
    findDataFolder(appPaths.preferencesFilePath);
    if (!joinPath(appPaths.preferencesFilePath, PREFERENCES_FILE_NAME))
        appPaths.preferencesFilePath[0] = '\0';
}

// A new user on a 200% screen sees what one at 100% sees: the defaults' pixel sizes
// are scaled to the main window's screen before the first start writes them.
static void setDefaultsForThisScreen() {
    setDefaultPreferences(&preferences);
    scalePixelSizes(&preferences, windowDpi);
}

static bool writeFileWhole(const char* path) {
    // The file's own name with ".new" after it.
    char temporaryPath[PATH_SIZE];
    if (path[0] == '\0' ||
        snprintf(temporaryPath, sizeof temporaryPath, "%s.new", path) >= (int)sizeof temporaryPath)
        return false;
    WidePath temporary = widePath(temporaryPath);
    FILE* file = _wfopen(temporary.text, L"wb");
    if (file == NULL && errno == ENOENT) {
        // The data folder was removed while the program runs: made again, as at start.
        char folder[PATH_SIZE];
        findDataFolder(folder);
        file = _wfopen(temporary.text, L"wb");
    }
    if (file == NULL)
        return false;
    bool written = writePreferences(file, preferences);
    // Without the commit the rename can reach the disk before the data does.
    written = written && fflush(file) == 0 && _commit(_fileno(file)) == 0;
    written = (fclose(file) == 0) && written;
    if (written)
        written = MoveFileExW(temporary.text, widePath(path).text,
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!written)
        DeleteFileW(temporary.text);
    return written;
}

bool savePreferences() {
    if (!writeFileWhole(appPaths.preferencesFilePath)) {
        showWriteError(MESSAGE_PREFERENCES_NOT_WRITTEN);
        return false;
    }
    return true;
}

void loadPreferences() {
    WidePath path = widePath(appPaths.preferencesFilePath);
    FILE* file = path.text[0] != L'\0' ? _wfopen(path.text, L"rb") : NULL;
    if (file == NULL) {
        setDefaultsForThisScreen();
        savePreferences();
        return;
    }
    readPreferences(file, &preferences);
    fclose(file);
}
