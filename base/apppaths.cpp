// The program's paths, joined within their room; no platform calls.
#include "base/apppaths.h"

#include <string.h>

AppPaths appPaths;

bool joinPath(char* folder, const char* name) {
    size_t length = strlen(folder);
    if (length == 0)
        return false;
    bool separated = folder[length - 1] == '\\';
    if (length + (separated ? 0 : 1) + strlen(name) >= PATH_SIZE)
        return false;
    if (!separated)
        folder[length++] = '\\';
    strcpy(folder + length, name);
    return true;
}
