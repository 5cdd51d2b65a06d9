// Paths between the program's UTF-8 texts and the system's UTF-16.
#include "base/widepath.h"

WidePath widePath(const char* path) {
    WidePath wide;
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.text, MAX_PATH) == 0)
        wide.text[0] = L'\0';
    return wide;
}

bool utf8Path(const wchar_t* wide, char* path) {
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, path, PATH_SIZE, NULL, NULL) != 0)
        return true;
    path[0] = '\0';
    return false;
}
