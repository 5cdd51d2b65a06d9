// The Counting dialog. It edits a copy of the record, handed to it at its creation, so
// that nothing changes before OK.
#include "dialogs/countingdialog.h"

#include "prefs/preferences.h"
#include "res/resource.h"

struct CountingDialogState {
    Preferences* prefs; // the record, written at OK
    Preferences edited; // what the dialog shows
};

static void setCheck(HWND dialog, int id, int flag) {
    CheckDlgButton(dialog, id, flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

static int getCheck(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

// Fills a key list with the choices (after "None" when none is allowed) and selects key.
static void fillKeyList(HWND dialog, int id, bool noneAllowed, int key) {
    HWND list = GetDlgItem(dialog, id);
    if (noneAllowed) {
        SendMessageA(list, CB_ADDSTRING, 0, (LPARAM) "None");
        SendMessageA(list, CB_SETITEMDATA, 0, 0);
    }
    for (int choice : hotKeyChoices) {
        LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)hotKeyName(choice));
        SendMessageA(list, CB_SETITEMDATA, (WPARAM)item, (LPARAM)choice);
        if (choice == key)
            SendMessageA(list, CB_SETCURSEL, (WPARAM)item, 0);
    }
    if (SendMessageA(list, CB_GETCURSEL, 0, 0) == CB_ERR)
        SendMessageA(list, CB_SETCURSEL, 0, 0);
}

static int selectedKey(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
    return item == CB_ERR ? 0 : (int)SendMessageA(list, CB_GETITEMDATA, (WPARAM)item, 0);
}

static void showChoices(HWND dialog, const Preferences& prefs) {
    setCheck(dialog, IDC_ASKBEFORERESET, prefs.askBeforeReset);
    setCheck(dialog, IDC_CONTINUECOUNT, prefs.continueAfterRestart);
    SetDlgItemInt(dialog, IDC_ALERTAT, (UINT)prefs.alertAt, FALSE);
    setCheck(dialog, IDC_HOTKEYS, prefs.hotKeysEnabled);
    fillKeyList(dialog, IDC_COUNTHOTKEY, false, prefs.countHotKey);
    fillKeyList(dialog, IDC_CANCELHOTKEY, true, prefs.cancelHotKey);
}

// Only the counting choices: the rest of the record is not this dialog's.
static void copyChoices(Preferences* to, const Preferences& from) {
    to->askBeforeReset = from.askBeforeReset;
    to->continueAfterRestart = from.continueAfterRestart;
    to->alertAt = from.alertAt;
    to->alertColor = from.alertColor;
    to->hotKeysEnabled = from.hotKeysEnabled;
    to->countHotKey = from.countHotKey;
    to->cancelHotKey = from.cancelHotKey;
}

static void takeChoices(HWND dialog, Preferences* prefs) {
    prefs->askBeforeReset = getCheck(dialog, IDC_ASKBEFORERESET);
    prefs->continueAfterRestart = getCheck(dialog, IDC_CONTINUECOUNT);
    // The field takes digits only; a number past the count's range is no limit a count
    // can reach, so it is cut to the range's top.
    UINT limit = GetDlgItemInt(dialog, IDC_ALERTAT, NULL, FALSE);
    prefs->alertAt = limit > 0x7FFFFFFF ? 0x7FFFFFFF : (int)limit;
    prefs->hotKeysEnabled = getCheck(dialog, IDC_HOTKEYS);
    prefs->countHotKey = selectedKey(dialog, IDC_COUNTHOTKEY);
    prefs->cancelHotKey = selectedKey(dialog, IDC_CANCELHOTKEY);
    // One key cannot do both: it counts.
    if (prefs->cancelHotKey == prefs->countHotKey)
        prefs->cancelHotKey = 0;
}

static INT_PTR CALLBACK countingDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    CountingDialogState* state = (CountingDialogState*)GetWindowLongPtrA(dialog, DWLP_USER);
    if (message == WM_INITDIALOG) {
        state = (CountingDialogState*)lParam;
        SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)state);
        showChoices(dialog, state->edited);
        return TRUE;
    }
    if (message == WM_CLOSE) {
        EndDialog(dialog, FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    // Unlike the other dialogs this one has a Cancel button, and Esc is its Cancel.
    switch (LOWORD(wParam)) {
    case IDC_ALERTCOLOR:
        chooseColor(dialog, &state->edited.alertColor);
        return TRUE;
    case IDOK:
        takeChoices(dialog, &state->edited);
        copyChoices(state->prefs, state->edited);
        EndDialog(dialog, TRUE);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

bool editCountingChoices(HWND owner, Preferences* prefs) {
    CountingDialogState state = {prefs, *prefs};
    return DialogBoxParamA(appInstance, MAKEINTRESOURCEA(IDD_COUNTING), owner, countingDialogProc,
                           (LPARAM)&state) == TRUE;
}
