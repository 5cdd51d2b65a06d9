// The counting screen's look: the class with the icon and menu, the window over the
// work area, the three buttons (scaled to the screen's DPI, as the program's are), the
// display in the 500-pixel Arial "0" on its brush.
#include "tests/bench/same_look.h"

#include "res/resource.h"
#include "tests/bench/window_program.h"

// Builds a window with three buttons and a large display, and leaves the meaning of its commands
// to onSameLookCommand. runSameLook fills in the instance and work area first, because WM_CREATE
// arrives inside CreateWindowExA and createControls reads both. The font and brush made there stay
// in statics until WM_DESTROY. As this state is shared by the whole file, it serves one window at
// a time.
HWND sameLookDisplay;
static HINSTANCE instance;
static RECT workArea;
static HFONT displayFont;
static HBRUSH backgroundBrush;
static int dpi = 96;

// Size follows the DPI but x is used as given, so callers scale the spacing themselves. The dpi
// static must be set before the first call.
static HWND createButton(HWND window, const char* caption, int id, int x) {
    return CreateWindowExA(0, "button", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           x, 10, MulDiv(80, dpi, 96), MulDiv(40, dpi, 96), window,
                           (HMENU)(INT_PTR)id, instance, NULL);
}

static void createControls(HWND window) {
    backgroundBrush = CreateSolidBrush(RGB(255, 255, 255));
    // Replaces the button-face brush the class was registered with, so the window's background
    // matches the display's.
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, (LONG_PTR)backgroundBrush);
    HDC screen = GetDC(NULL);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    // MulDiv rounds to the nearest pixel. At 96 DPI the step is 90 and a button 80 wide, leaving a
    // gap of 10; at 144 DPI they are 135 and 120, so the buttons start at 510, 645 and 780.
    int step = MulDiv(90, dpi, 96);
    createButton(window, "Count", IDC_COUNT, 510);
    HWND cancel = createButton(window, "Cancel", IDC_CANCEL, 510 + step);
    createButton(window, "Reset", IDC_RESET, 510 + 2 * step);
    sameLookDisplay = CreateWindowExA(
        0, "edit", NULL, WS_CHILD | WS_VISIBLE | ES_READONLY | ES_CENTER, 0, 50, workArea.right,
        workArea.bottom, window, (HMENU)(INT_PTR)-1, instance, NULL);
    displayFont =
        CreateFontA(500, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    // The edit control uses this handle without taking ownership, so the font must outlive this
    // function.
    SendMessageA(sameLookDisplay, WM_SETFONT, (WPARAM)displayFont, 0);
    SetWindowTextA(sameLookDisplay, "0");
    EnableWindow(cancel, FALSE);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        createControls(window);
        return 0;
    }
    if (message == WM_COMMAND) {
        // Only the low word is passed on, so the handler sees the same id whether a button, menu
        // item or accelerator sent it, and gets no notification code. The display's own
        // notifications arrive as 65535, the low word of -1.
        onSameLookCommand(window, LOWORD(wParam));
        return 0;
    }
    // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT. The
    // returned brush fills the area around the text, so it has to match the text's background
    // colour.
    if (message == WM_CTLCOLORSTATIC && (HWND)lParam == sameLookDisplay) {
        SetTextColor((HDC)wParam, RGB(0, 0, 0));
        SetBkColor((HDC)wParam, RGB(255, 255, 255));
        return (LRESULT)backgroundBrush;
    }
    if (message == WM_ACTIVATE) {
        // As the program does: a whole repaint at every activation change.
        InvalidateRect(window, NULL, TRUE);
        return 0;
    }
    if (message == WM_DESTROY) {
        DeleteObject(displayFont);
        DeleteObject(backgroundBrush);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int runSameLook(HINSTANCE thisInstance, const char* className) {
    instance = thisInstance;
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    if (!registerWindowClass(instance, className, windowProc, (HBRUSH)(COLOR_BTNFACE + 1), icon,
                             MAKEINTRESOURCEA(IDR_MAINMENU)))
        return 1;
    HACCEL keys = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCEL));
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    // There is no sizing border or maximize box, so the layout made once in WM_CREATE needs no
    // WM_SIZE handling.
    HWND window = CreateWindowExA(0, className, "Morvick",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                  workArea.right, workArea.bottom, NULL, NULL, instance, NULL);
    if (window == NULL)
        return 1;
    return runMessageLoop(window, keys);
}
