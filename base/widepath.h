// The program's paths are held as UTF-8, so that a profile folder of any letters (a
// Cyrillic or Chinese user name on a Western Windows) fits its 8-bit texts; Windows is
// given them as UTF-16, through the wide functions, whatever the code page.
#pragma once

#include <windows.h>

#include "base/apppaths.h"

// The UTF-16 form of a path, MAX_PATH characters with the terminator. Empty when the
// path is empty or would not fit: a file of that name cannot be opened.
struct WidePath {
    wchar_t text[MAX_PATH];
};
WidePath widePath(const char* path);

// The UTF-8 form of a UTF-16 path into PATH_SIZE bytes; false when it would not fit.
bool utf8Path(const wchar_t* wide, char* path);
