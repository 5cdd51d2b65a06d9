// The least work a count must do, in a window that looks like morvick.exe's counting
// screen: on each Count command (the Up key), show the new number in the same giant
// digits, append one timestamped line to a file (named by the command line) and start
// the built-in count sound from memory, asynchronously.
#include <windows.h>
#include <mmsystem.h>

#include <stdio.h>

#include "res/resource.h"
#include "tests/bench/same_look.h"

static const char* logPath;
static const char* countSound;
static int value;

void onSameLookCommand(HWND, int id) {
    if (id != IDC_COUNT)
        return;
    char text[16];
    value++;
    wsprintfA(text, "%d", value);
    SetWindowTextA(sameLookDisplay, text);
    PlaySoundA(countSound, NULL, SND_MEMORY | SND_ASYNC);
    SYSTEMTIME time;
    GetLocalTime(&time);
    FILE* file = fopen(logPath, "ab");
    if (file == NULL)
        return;
    fprintf(file, "%04d-%02d-%02d %02d:%02d:%02d - Count %s\n", time.wYear, time.wMonth, time.wDay,
            time.wHour, time.wMinute, time.wSecond, text);
    fclose(file);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    logPath = commandLine;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(IDW_COUNT), "WAVE");
    countSound = found != NULL ? (const char*)LockResource(LoadResource(instance, found)) : NULL;
    if (countSound == NULL)
        return 1;
    return runSameLook(instance, "CountBaseline");
}
