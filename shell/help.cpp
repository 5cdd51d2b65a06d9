// Opening the help file. It is taken from the program's own folder, never from the
// current directory, where a planted file could run script.
#include "shell/help.h"

#include <string.h>

#include "base/errorbox.h"
#include "base/systemfunctions.h"
#include "res/messages.h"

void openHelpFile(HWND window) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    char* name = (length > 0 && length < sizeof path) ? strrchr(path, '\\') : NULL;
    UINT_PTR result = 0;
    if (name != NULL && (size_t)(name + 1 - path) + sizeof "morvickhelp.chm" <= sizeof path) {
        strcpy(name + 1, "morvickhelp.chm");
        result = (UINT_PTR)callShellExecuteA(window, "open", path, "", "", SW_SHOWMAXIMIZED);
    }
    if (result <= 32)
        showRequestError(MESSAGE_HELP_NOT_OPENED, CAPTION_HELP_NOT_OPENED);
}
