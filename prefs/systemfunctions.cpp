// Finding the system DLLs' functions on first use: one table, one lookup each.
#include "prefs/systemfunctions.h"

SystemFunction systemFunctions[SYSTEM_FUNCTION_COUNT] = {
    {"comdlg32.dll", "GetOpenFileNameA", false, NULL, 0},
    {"comdlg32.dll", "ChooseFontA", false, NULL, 0},
    {"comdlg32.dll", "ChooseColorA", false, NULL, 0},
    {"winmm.dll", "PlaySoundA", false, NULL, 0},
    {"shell32.dll", "SHGetSpecialFolderPathA", false, NULL, 0},
    {"shell32.dll", "ShellExecuteA", false, NULL, 0},
};

FARPROC findSystemFunction(SystemFunction& function) {
    if (!function.looked) {
        function.looked = true;
        // Found as the import table would find it (all three are known DLLs, always taken
        // from the system folder) and never freed, so the address stays good for the run.
        HMODULE library = LoadLibraryA(function.library);
        function.address = library != NULL ? GetProcAddress(library, function.name) : NULL;
        function.error = function.address != NULL ? 0 : GetLastError();
    }
    if (function.address == NULL)
        SetLastError(function.error);
    return function.address;
}
