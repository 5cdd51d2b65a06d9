// The Preferences dialog. It keeps no copy of the record: OK takes every control
// straight into it, and a "..." button writes a chosen file into it at once.
#include "dialogs/preferencesdialog.h"

#include "log/programlog.h"
#include "dialogs/dialogs.h"
#include "base/dpi.h"
#include "base/systemfunctions.h"
#include "prefs/preferences.h"
#include "prefs/preferencesfile.h"
#include "res/messages.h"
#include "res/resource.h"

static const char WAV_FILE_FILTER[] = "WAV Files\0*.wav\0";

struct WavFileControls {
    int browseButton;
    int field;
    char* setting;
};

static const WavFileControls wavFileControls[] = {
    {IDC_COUNTWAVBROWSE, IDC_COUNTWAV, preferences.countWavFile},
    {IDC_CANCELWAVBROWSE, IDC_CANCELWAV, preferences.cancelWavFile},
    {IDC_RESETWAVBROWSE, IDC_RESETWAV, preferences.resetWavFile},
};

int chooseWavFile(HWND owner, const char* filter, char* fileBuffer) {
    OPENFILENAMEA request = {};
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 1;
    request.lpstrFile = fileBuffer;
    request.nMaxFile = PATH_SIZE;
    request.Flags =
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
    return callGetOpenFileNameA(&request) ? 1 : 0;
}

static void setCheck(HWND dialog, int id, int flag) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, (WPARAM)flag, 0);
}

static int getCheck(HWND dialog, int id) {
    return (int)SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0);
}

static void showControls(HWND dialog) {
    setCheck(dialog, IDC_SHOWSTARTUP, preferences.showStartupScreen);
    setCheck(dialog, IDC_ENABLELOG, preferences.loggingEnabled);
    setCheck(dialog, IDC_COUNTSOUND, preferences.countSoundEnabled);
    setCheck(dialog, IDC_CANCELSOUND, preferences.cancelSoundEnabled);
    setCheck(dialog, IDC_RESETSOUND, preferences.resetSoundEnabled);
    SetDlgItemInt(dialog, IDC_BUTTONSLEFT, (UINT)preferences.buttonsLeft, FALSE);
    SetDlgItemInt(dialog, IDC_BUTTONSTOP, (UINT)preferences.buttonsTop, FALSE);
    SetDlgItemInt(dialog, IDC_COUNTERTOP, (UINT)preferences.counterTop, FALSE);
    for (const WavFileControls& wav : wavFileControls)
        SetDlgItemTextA(dialog, wav.field, wav.setting);
}

static const PreferencesDialogContext& contextOf(HWND dialog) {
    return *(const PreferencesDialogContext*)GetWindowLongPtrA(dialog, DWLP_USER);
}

static void browseWavFile(HWND dialog, const WavFileControls& wav) {
    HWND mainWindow = contextOf(dialog).mainWindow;
    // The setting itself is the file buffer: a chosen path is in the record at once.
    int chosen = chooseWavFile(mainWindow, WAV_FILE_FILTER, wav.setting);
    // The open-file dialog belongs to the main window and enables it as it closes, under
    // this dialog that is still modal: disable it again and take the activation back.
    EnableWindow(mainWindow, FALSE);
    SetActiveWindow(dialog);
    if (chosen)
        SetDlgItemTextA(dialog, wav.field, wav.setting);
    else
        SetDlgItemTextA(dialog, wav.field, NO_FILE_SELECTED);
}

// Takes a position and cuts it to its upper limit, with a message when it does. A
// limit that comes out negative is taken as 0, so that it still limits.
static int takePosition(HWND dialog, int id, int limit, const char* caption) {
    UINT value = GetDlgItemInt(dialog, id, NULL, FALSE);
    if (limit < 0)
        limit = 0;
    if (value <= (UINT)limit)
        return (int)value;
    // The message with its %d taken by the limit, at most 10 digits.
    char text[sizeof MESSAGE_VALUE_CUT - 2 + 10];
    wsprintfA(text, MESSAGE_VALUE_CUT, limit);
    MessageBoxA(NULL, text, caption, MB_OK | MB_ICONINFORMATION);
    return limit;
}

static void takeControls(HWND dialog) {
    const RECT& workArea = contextOf(dialog).workArea;
    preferences.showStartupScreen = getCheck(dialog, IDC_SHOWSTARTUP);
    preferences.loggingEnabled = getCheck(dialog, IDC_ENABLELOG);
    if (preferences.loggingEnabled == 1)
        logLoggingEnabled();
    else
        logLoggingDisabled();
    preferences.countSoundEnabled = getCheck(dialog, IDC_COUNTSOUND);
    preferences.cancelSoundEnabled = getCheck(dialog, IDC_CANCELSOUND);
    preferences.resetSoundEnabled = getCheck(dialog, IDC_RESETSOUND);
    // In this order: the buttons' top is limited by the display's top from before this OK.
    // The margins are those of the layout at 96 DPI, scaled as the buttons are.
    preferences.buttonsLeft =
        takePosition(dialog, IDC_BUTTONSLEFT, workArea.right - scaleToDpi(270, windowDpi),
                     CAPTION_BUTTONS_LEFT_CUT);
    preferences.buttonsTop =
        takePosition(dialog, IDC_BUTTONSTOP, preferences.counterTop - scaleToDpi(45, windowDpi),
                     CAPTION_BUTTONS_TOP_CUT);
    preferences.counterTop =
        takePosition(dialog, IDC_COUNTERTOP, workArea.bottom - scaleToDpi(560, windowDpi),
                     CAPTION_COUNTER_TOP_CUT);
    for (const WavFileControls& wav : wavFileControls)
        GetDlgItemTextA(dialog, wav.field, wav.setting, PATH_SIZE);
}

INT_PTR CALLBACK preferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        showControls(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        for (const WavFileControls& wav : wavFileControls) {
            if (wParam == (WPARAM)wav.browseButton) {
                browseWavFile(dialog, wav);
                return TRUE;
            }
        }
        if (wParam == IDOK) {
            takeControls(dialog);
            contextOf(dialog).moveMainWindowControls();
            savePreferences();
        }
    }
    return endOnOkOrClose(dialog, message, wParam);
}
