// The program's entry: the single-instance guard, the window class, the main window
// over the work area and the message loop.
#include <windows.h>

#include "res/messages.h"
#include "res/resource.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

// The program's keys; only the message loop uses them.
static HACCEL accelTable;

// The message being handled; its wParam is the exit code, 0 before the first message.
static MSG message;

static void runMessageLoop() {
    while (GetMessageA(&message, NULL, 0, 0)) {
        if (TranslateAcceleratorA(mainWindowHandle, accelTable, &message))
            continue;
        // No character messages from plain key presses: nothing in the main window
        // takes typed text.
        if (message.message != WM_KEYDOWN)
            TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A minimized window would only flash in the task bar: it is restored first. A null
// window (the first copy has no window yet, or is closing) brings nothing forward.
static void bringRunningCopyForward() {
    HWND running = FindWindowA(MAIN_WINDOW_CLASS, NULL);
    if (running != NULL && IsIconic(running))
        ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
}

static void failStartup() {
    MessageBoxA(NULL, MESSAGE_STARTUP_FAILED, NULL, MB_ICONERROR);
    ExitProcess((UINT)message.wParam);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    appInstance = GetModuleHandleA(NULL);

    // Held until the process ends; only the error code matters.
    CreateMutexA(NULL, TRUE, "MorvickInstanceIsRunning");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBoxA(NULL, MESSAGE_ALREADY_RUNNING, CAPTION_ALREADY_RUNNING,
                    MB_SYSTEMMODAL | MB_ICONINFORMATION);
        bringRunningCopyForward();
        ExitProcess((UINT)message.wParam);
    }

    if (!registerMainWindowClass())
        failStartup();

    // The keys and work area are not checked: without them the program still counts
    // through its buttons and menu.
    accelTable = LoadAcceleratorsA(appInstance, MAKEINTRESOURCEA(IDR_ACCEL));
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);

    HWND window = CreateWindowExA(0, MAIN_WINDOW_CLASS, "Morvick",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                  workArea.right, workArea.bottom, NULL, NULL, appInstance, NULL);
    if (window == NULL)
        failStartup();
    mainWindowHandle = window;
    ShowWindow(mainWindowHandle, SW_SHOW);
    UpdateWindow(mainWindowHandle);

    runMessageLoop();
    ExitProcess((UINT)message.wParam);
}
