// The smallest window program built like morvick.exe: the baseline for its size and
// its start-up time.
#include "tests/bench/window_program.h"

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!registerWindowClass(instance, "MinimalWindow", windowProc, (HBRUSH)(COLOR_WINDOW + 1)))
        return 1;
    HWND window =
        CreateWindowExA(0, "MinimalWindow", "Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 400, 300, NULL, NULL, instance, NULL);
    if (window == NULL)
        return 1;
    return runMessageLoop(window);
}
