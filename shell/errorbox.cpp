// Reports of failed writes, shared by the program log and the preferences file.
#include "shell/errorbox.h"

#include <windows.h>

void showWriteError(const char* text) {
    MessageBoxA(NULL, text, "An unexpected error has occurred!",
                MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}
