// The program's paths, joined by plain concatenation within their room.
#include "prefs/apppaths.h"

#include <string.h>

AppPaths appPaths;

void appendFileName(char* path, const char* name) {
    if (path[0] == '\0' || strlen(path) + strlen(name) >= PATH_SIZE) {
        path[0] = '\0';
        return;
    }
    strcat(path, name);
}
