// Opening the help file. It is taken from the program's own folder, never from the
// current directory, where a planted file could run script.
#include "shell/help.h"

#include <string.h>

#include "base/apppaths.h"
#include "base/errorbox.h"
#include "base/systemfunctions.h"
#include "res/messages.h"

void openHelpFile(HWND window) {
    char path[PATH_SIZE];
    DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    char* name = (length > 0 && length < sizeof path) ? strrchr(path, '\\') : NULL;
    HINSTANCE result = NULL;
    if (name != NULL) {
        name[1] = '\0'; // the program's folder, with its backslash
        if (joinPath(path, "morvickhelp.chm"))
            result = callShellExecuteA(window, "open", path, "", "", SW_SHOWMAXIMIZED);
    }
    if (shellRequestFailed(result))
        showRequestError(MESSAGE_HELP_NOT_OPENED, CAPTION_HELP_NOT_OPENED);
}
