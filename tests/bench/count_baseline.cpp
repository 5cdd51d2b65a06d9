// The least work a count must do, as a program of its own for the counting baseline:
// on each Up key, show the new number, append one timestamped line to a file (named by
// the command line) and start the built-in count sound asynchronously.
#include <windows.h>
#include <mmsystem.h>

#include <stdio.h>

#include "res/resource.h"

static HINSTANCE instance;
static HWND display;
static const char* logPath;
static int value;

static void countOnce() {
    char text[16];
    value++;
    wsprintfA(text, "%d", value);
    SetWindowTextA(display, text);
    PlaySoundA(MAKEINTRESOURCEA(IDW_COUNT), instance, SND_RESOURCE | SND_ASYNC);
    SYSTEMTIME time;
    GetLocalTime(&time);
    FILE* file = fopen(logPath, "ab");
    if (file == NULL)
        return;
    fprintf(file, "%04d-%02d-%02d %02d:%02d:%02d - Count %s\n", time.wYear, time.wMonth, time.wDay,
            time.wHour, time.wMinute, time.wSecond, text);
    fclose(file);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_UP) {
        countOnce();
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE thisInstance, HINSTANCE, LPSTR commandLine, int) {
    instance = thisInstance;
    logPath = commandLine;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "CountBaseline";
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowExA(0, "CountBaseline", "Count baseline", WS_OVERLAPPEDWINDOW, 0, 0,
                                  640, 480, NULL, NULL, instance, NULL);
    display = CreateWindowExA(0, "edit", "0", WS_CHILD | WS_VISIBLE | ES_READONLY | ES_CENTER, 0,
                              50, 640, 400, window, NULL, instance, NULL);
    if (window == NULL || display == NULL)
        return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
