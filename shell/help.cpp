// Opening the help file. It is taken from the program's own folder, never from the
// current directory, where a planted file could run script.
#include "shell/help.h"

#include <wchar.h>

#include "base/errorbox.h"
#include "base/systemfunctions.h"
#include "res/messages.h"

// Wide, as the program's folder may have letters of no 8-bit code page in its path.
void openHelpFile(HWND window) {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    wchar_t* name = (length > 0 && length < MAX_PATH) ? wcsrchr(path, L'\\') : NULL;
    HINSTANCE result = NULL;
    const wchar_t helpFile[] = L"morvickhelp.chm";
    if (name != NULL &&
        (size_t)(name + 1 - path) + sizeof helpFile / sizeof *helpFile <= MAX_PATH) {
        wcscpy(name + 1, helpFile);
        result = callShellExecuteW(window, L"open", path, L"", L"", SW_SHOWMAXIMIZED);
    }
    if (shellRequestFailed(result))
        showRequestError(MESSAGE_HELP_NOT_OPENED, CAPTION_HELP_NOT_OPENED);
}
