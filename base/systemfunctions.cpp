// Finding the system DLLs' functions on first use: one table, one lookup each.
#include "base/systemfunctions.h"

#include "base/apppaths.h"

SystemFunction systemFunctions[SYSTEM_FUNCTION_COUNT] = {
    {"comdlg32.dll", "GetOpenFileNameA", false, NULL, 0},
    {"comdlg32.dll", "ChooseFontA", false, NULL, 0},
    {"comdlg32.dll", "ChooseColorA", false, NULL, 0},
    {"winmm.dll", "PlaySoundA", false, NULL, 0},
    {"shell32.dll", "SHGetSpecialFolderPathW", false, NULL, 0},
    {"shell32.dll", "ShellExecuteA", false, NULL, 0},
    {"shell32.dll", "ShellExecuteW", false, NULL, 0},
};

// Only from the system folder: a DLL of the same name in the program's folder (a
// portable copy unpacked into Downloads, say) or the current one is never loaded in
// its place. Never freed, so an address found in it stays good for the run.
static HMODULE loadSystemLibrary(const char* name) {
    char path[PATH_SIZE];
    UINT length = GetSystemDirectoryA(path, sizeof path);
    if (length == 0 || length >= sizeof path || !joinPath(path, name)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return NULL;
    }
    return LoadLibraryA(path);
}

FARPROC findSystemFunction(SystemFunction& function) {
    if (!function.looked) {
        function.looked = true;
        HMODULE library = loadSystemLibrary(function.library);
        function.address = library != NULL ? GetProcAddress(library, function.name) : NULL;
        function.error = function.address != NULL ? 0 : GetLastError();
    }
    if (function.address == NULL)
        SetLastError(function.error);
    return function.address;
}
