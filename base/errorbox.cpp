// Reports of failed writes, shared by the program log and the preferences file.
// Failed requests to the shell share one box too.
#include "base/errorbox.h"

#include <windows.h>

#include "res/messages.h"

// The box has no owner, so the main window keeps working under it and every count
// that fails meanwhile would stack another box on it, hundreds deep, until the program
// stops answering. One open box is report enough: while it is open, further failures
// are dropped without one.
static bool writeErrorOpen = false;

void showWriteError(const char* text) {
    if (writeErrorOpen)
        return;
    writeErrorOpen = true;
    showLastWriteError(text);
    writeErrorOpen = false;
}

void showLastWriteError(const char* text) {
    MessageBoxA(NULL, text, CAPTION_WRITE_ERROR, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

void showRequestError(const char* text, const char* caption) {
    MessageBoxA(NULL, text, caption, MB_OK | MB_ICONERROR);
}

void systemReasonText(unsigned long error, char* text, size_t size) {
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                                  error, 0, text, (DWORD)size, NULL);
    text[length < size ? length : 0] = '\0';
}
