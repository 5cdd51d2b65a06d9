// The main window's procedure: creation in its fixed order, the command dispatch,
// the display's colours, and the closing of the session.
#include "shell/mainwindow.h"

#include "base/dpi.h"
#include "core/counter.h"
#include "dialogs/countingdialog.h"
#include "dialogs/logviewer.h"
#include "log/programlog.h"
#include "prefs/preferences.h"
#include "dialogs/preferencesdialog.h"
#include "prefs/preferencesfile.h"
#include "res/messages.h"
#include "res/resource.h"
#include "shell/aboutbox.h"
#include "shell/choosers.h"
#include "shell/drawingobjects.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/hotkeys.h"
#include "shell/splash.h"
#include "shell/windowtitle.h"

// The buttons' size and step at 96 DPI; on the screen they are scaled to windowDpi.
enum { BUTTON_WIDTH = 80, BUTTON_HEIGHT = 40, BUTTON_STEP = 90 };

// The three counting buttons and their left edges, one scaled BUTTON_STEP apart.
static HWND countButton;
static HWND cancelButton;
static HWND resetButton;
static int countButtonX;
static int cancelButtonX;
static int resetButtonX;

void setDisplayText(const char* text) {
    SetWindowTextA(counterDisplay, text);
}

void setCancelEnabled(bool enabled) {
    EnableWindow(cancelButton, enabled ? TRUE : FALSE);
}

static void repaintWholeWindow(HWND window) {
    // The main window does not clip its children, so this repaints the display too.
    InvalidateRect(window, NULL, TRUE);
}

// Paints the window in the colour of the alert state, and titles it, as they now are.
static void showAlertState(HWND window) {
    updateWindowTitle();
    installBackgroundBrush(window, currentBackgroundColor());
    repaintWholeWindow(window);
}

// Called with every value shown; only a change of state repaints, so a count at the
// limit costs no more than any other.
void setLimitReached(bool reached) {
    if (reached == alertShown)
        return;
    alertShown = reached;
    // The display's parent is the main window, also while it is being created.
    showAlertState(GetParent(counterDisplay));
}

static int buttonWidth() {
    return scaleToDpi(BUTTON_WIDTH, windowDpi);
}

static int buttonHeight() {
    return scaleToDpi(BUTTON_HEIGHT, windowDpi);
}

static HWND createButton(HWND window, const char* caption, int id, int x) {
    return CreateWindowExA(0, "button", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           x, preferences.buttonsTop, buttonWidth(), buttonHeight(), window,
                           (HMENU)(INT_PTR)id, appInstance, NULL);
}

// The one place the buttons' positions are worked out: at creation, at each OK of the
// Preferences dialog and at a change of the screen's scale.
static void computeButtonPositions() {
    int step = scaleToDpi(BUTTON_STEP, windowDpi);
    countButtonX = preferences.buttonsLeft;
    cancelButtonX = preferences.buttonsLeft + step;
    resetButtonX = preferences.buttonsLeft + 2 * step;
}

static void moveMainWindowControls() {
    computeButtonPositions();
    int width = buttonWidth(), height = buttonHeight();
    MoveWindow(countButton, countButtonX, preferences.buttonsTop, width, height, TRUE);
    MoveWindow(cancelButton, cancelButtonX, preferences.buttonsTop, width, height, TRUE);
    MoveWindow(resetButton, resetButtonX, preferences.buttonsTop, width, height, TRUE);
    MoveWindow(counterDisplay, 0, preferences.counterTop, workArea.right, workArea.bottom, TRUE);
}

// The DPI of the window's screen: per window from Windows 10 1607 on, else the system's
// (the scale the user had at logon), which older systems apply to every window.
static int readWindowDpi(HWND window) {
    typedef UINT(WINAPI * GetDpiForWindowFunction)(HWND);
    GetDpiForWindowFunction getDpiForWindow = (GetDpiForWindowFunction)(void*)GetProcAddress(
        GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    if (getDpiForWindow != NULL) {
        UINT dpi = getDpiForWindow(window);
        if (dpi != 0)
            return (int)dpi;
    }
    HDC screen = GetDC(NULL);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

// The window was moved to a screen of another scale: it covers that screen's work area
// and lays its buttons out again at the new scale. The preferences keep their pixels.
static void changeScreenScale(HWND window, WPARAM wParam, const RECT* suggested) {
    windowDpi = HIWORD(wParam);
    HMONITOR screen = suggested != NULL ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                                        : MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(screen, &info)) {
        const RECT& area = info.rcWork;
        // As at start-up, the window's size is the work area's right and bottom seen from
        // the window's own corner.
        workArea = {0, 0, area.right - area.left, area.bottom - area.top};
        SetWindowPos(window, NULL, area.left, area.top, workArea.right, workArea.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    moveMainWindowControls();
}

// True once this window's session is closed (its end logged when logging is on), so
// that a log-off followed by the window's destruction closes it once.
static bool sessionEnded = false;

// Runs inside CreateWindowEx, before mainWindowHandle is known. The results of making
// the controls, the font and the brush are not checked: creation always goes on.
static void createMainWindow(HWND window) {
    sessionEnded = false;
    alertShown = false;
    initWindowTitle(window);
    // Before the preferences: a first start scales the defaults to this screen.
    windowDpi = readWindowDpi(window);
    initPreferencesPath();
    loadPreferences();
    if (preferences.showStartupScreen == 1)
        DialogBoxParamA(appInstance, MAKEINTRESOURCEA(IDD_SPLASH), NULL, splashDialogProc, 0);
    initLogPaths();
    if (preferences.loggingEnabled == 1)
        logSessionStart();

    computeButtonPositions();
    installBackgroundBrush(window, currentBackgroundColor());
    repaintWholeWindow(window);

    countButton = createButton(window, "Count", IDC_COUNT, countButtonX);
    cancelButton = createButton(window, "Cancel", IDC_CANCEL, cancelButtonX);
    resetButton = createButton(window, "Reset", IDC_RESET, resetButtonX);
    counterDisplay = CreateWindowExA(
        0, "edit", NULL, WS_CHILD | WS_VISIBLE | ES_READONLY | ES_CENTER, 0, preferences.counterTop,
        workArea.right, workArea.bottom, window, (HMENU)(INT_PTR)-1, appInstance, NULL);
    displayFont = createDisplayFont();
    SendMessageA(counterDisplay, WM_SETFONT, (WPARAM)displayFont, 0);
    initCounter();
    if (preferences.continueAfterRestart == 1 && preferences.loggingEnabled == 1)
        continueCount(countLeftInLog());
    // A key another program holds is reported and left unregistered for this run; the
    // choice stays, so the next start tries again.
    registerHotKeys(window);
}

static void endSession() {
    if (sessionEnded)
        return;
    sessionEnded = true;
    if (preferences.loggingEnabled == 1)
        logSessionEnd();
    else
        closeProgramLog();
}

static void destroyMainWindow(HWND window) {
    releaseHotKeys(window);
    endSession();
    DeleteObject(backgroundBrush);
    DeleteObject(displayFont);
    PostQuitMessage(0);
}

// The appearance commands save their change; a reload after a failed save would
// silently undo the choice the operator just made, so it follows only a good save.
static void savePreferencesAndReload() {
    if (savePreferences())
        loadPreferences();
}

static void changeDisplayFont() {
    chooseDisplayFont();
    DeleteObject(displayFont);
    displayFont = createDisplayFont();
    SendMessageA(counterDisplay, WM_SETFONT, (WPARAM)displayFont, 0);
    savePreferencesAndReload();
}

static void changeTextColor() {
    chooseTextColor();
    savePreferencesAndReload();
}

static void changeBackgroundColor() {
    chooseBackgroundColor();
    savePreferencesAndReload();
    installBackgroundBrush(mainWindowHandle, currentBackgroundColor());
    repaintWholeWindow(mainWindowHandle);
}

// Each choice takes effect at OK: the hot keys are registered anew (a key another
// program holds turns the choice off), and the alert is shown by the new limit.
static void changeCountingChoices(HWND window) {
    if (!editCountingChoices(window, &preferences))
        return;
    if (!registerHotKeys(window))
        preferences.hotKeysEnabled = 0;
    alertShown = atAlertLimit();
    showAlertState(window);
    savePreferences();
}

// With Ask before Reset on, a stray Esc or click resets nothing: No is the default.
// The question is owned by the main window, so no click on its buttons counts or asks
// again under it (a hot key still counts: it is meant for a window not in front).
static void resetAfterAsking(HWND window) {
    if (preferences.askBeforeReset == 1 &&
        MessageBoxA(window, MESSAGE_RESET_QUESTION, CAPTION_RESET_QUESTION,
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    resetCounter();
}

static void openDialog(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter = 0) {
    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(templateId), owner, procedure, parameter);
}

static void openPreferencesDialog(HWND window) {
    PreferencesDialogContext context = {window, workArea, moveMainWindowControls};
    openDialog(window, IDD_PREFERENCES, preferencesDialogProc, (LPARAM)&context);
}

static void dispatchCommand(HWND window, WPARAM wParam) {
    int id = LOWORD(wParam);
    if (id == IDM_EXIT)
        SendMessageA(window, WM_CLOSE, 0, 0);
    else if (id == IDM_FONT)
        changeDisplayFont();
    else if (id == IDM_TEXTCOLOR)
        changeTextColor();
    else if (id == IDM_BKCOLOR)
        changeBackgroundColor();
    else if (id == IDM_VIEWLOG)
        openDialog(window, IDD_LOGVIEW, logViewerDialogProc);
    else if (id == IDM_HELP)
        openHelpFile(window);
    else if (id == IDM_ABOUT)
        openDialog(window, IDD_ABOUT, aboutDialogProc);
    else if (id == IDM_PREFERENCES)
        openPreferencesDialog(window);
    else if (id == IDM_COUNTING)
        changeCountingChoices(window);
    else if (id == IDC_COUNT)
        count();
    else if (id == IDC_CANCEL)
        cancelPreviousCount();
    else if (id == IDC_RESET)
        resetAfterAsking(window);
    else if (HIWORD(wParam) == EN_SETFOCUS)
        // The display never keeps the focus, so it shows no caret.
        SetFocus(window);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        createMainWindow(window);
        return 0;
    }
    if (message == WM_COMMAND) {
        dispatchCommand(window, wParam);
        return 0;
    }
    if (message == WM_HOTKEY) {
        // Registered under the ids of the commands they give; the key is in lParam.
        if ((wParam == IDC_COUNT || wParam == IDC_CANCEL) &&
            isNewHotKeyPress(window, HIWORD(lParam)))
            dispatchCommand(window, wParam);
        return 0;
    }
    if (message == WM_TIMER && wParam == HELD_HOT_KEY_TIMER) {
        watchHeldHotKey(window);
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC && (HWND)lParam == counterDisplay)
        return (LRESULT)prepareDisplayColors((HDC)wParam);
    if (message == WM_ACTIVATE) {
        // Not passed on: activation must not move the focus. The brush is re-made in the
        // current colour and the whole window repainted on every change.
        installBackgroundBrush(window, currentBackgroundColor());
        repaintWholeWindow(window);
        return 0;
    }
    if (message == WM_DPICHANGED) {
        changeScreenScale(window, wParam, (const RECT*)lParam);
        return 0;
    }
    if (message == WM_ENDSESSION) {
        // Log-off and shutdown end the process after this message without destroying
        // the window, so this is the session's last chance to be closed in the log.
        if (wParam)
            endSession();
        return 0;
    }
    if (message == WM_DESTROY) {
        destroyMainWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The icon and cursor are not checked: without them the program still counts.
bool registerMainWindowClass() {
    appIcon = LoadIconA(appInstance, MAKEINTRESOURCEA(IDI_APP));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = appInstance;
    windowClass.hIcon = appIcon;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClassA(&windowClass) != 0;
}
