// Reports of failed writes, shared by the program log and the preferences file.
// Failed requests to the shell share one box too.
#include "platform/errorbox.h"

#include <windows.h>

void showWriteError(const char* text) {
    MessageBoxA(NULL, text, "An unexpected error has occurred!",
                MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

void showRequestError(const char* text, const char* caption) {
    MessageBoxA(NULL, text, caption, MB_OK | MB_ICONERROR);
}
