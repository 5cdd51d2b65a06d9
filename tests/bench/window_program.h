// What the small window programs beside the benchmarks share: their window class and
// their message loop, written as a window program needs them and nothing more.
#pragma once

#include <windows.h>

// A class of the given name with the arrow cursor; icon, background and menu as given.
inline bool registerWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                HBRUSH background, HICON icon = NULL, const char* menu = NULL) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszMenuName = menu;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

// Shows the window, paints it once and runs the loop until WM_QUIT; its exit code. Keys
// of the accelerator table, when there is one, become commands of the window.
inline int runMessageLoop(HWND window, HACCEL keys = NULL) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0)) {
        if (keys != NULL && TranslateAcceleratorA(window, keys, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
