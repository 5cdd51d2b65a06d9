// The startup screen: shown for 1.5 seconds while the main window is created.
#include "shell/splash.h"

#include "res/resource.h"
#include "shell/globals.h"

static const UINT_PTR SPLASH_TIMER = 2;
static const UINT SPLASH_MILLISECONDS = 1500;

// The timer of the open startup screen, from WM_INITDIALOG to WM_CLOSE.
static UINT_PTR splashTimer;

INT_PTR CALLBACK splashDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_ICON, STM_SETICON, (WPARAM)appIcon, 0);
        // Not checked: without a timer the screen stays until Alt+F4 closes it.
        splashTimer = SetTimer(dialog, SPLASH_TIMER, SPLASH_MILLISECONDS, NULL);
        return TRUE;
    }
    if (message == WM_TIMER) {
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    }
    if (message == WM_CLOSE) {
        KillTimer(dialog, splashTimer);
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
