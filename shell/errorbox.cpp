// Reports of failed writes, shared by the program log and the preferences file.
#include "shell/errorbox.h"

#include <windows.h>

#include "res/messages.h"

void showWriteError(const char* text) {
    MessageBoxA(NULL, text, CAPTION_WRITE_ERROR, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}
