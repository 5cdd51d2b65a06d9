// The About box and its button to the product's web page.
#include "shell/aboutbox.h"

#include "dialogs/dialogs.h"
#include "base/errorbox.h"
#include "base/systemfunctions.h"
#include "res/messages.h"
#include "res/resource.h"
#include "shell/globals.h"

// Asks the shell to open the page and shows an error box if that fails; the About box stays open
// either way.
void openWebPage(HWND window) {
    HINSTANCE result =
        callShellExecuteA(window, "open", PRODUCT_WEB_PAGE, "", "", SW_SHOWMAXIMIZED);
    if (shellRequestFailed(result))
        showRequestError(MESSAGE_WEB_PAGE_NOT_OPENED, CAPTION_WEB_PAGE_NOT_OPENED);
}

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_ICON, STM_SETICON, (WPARAM)appIcon, 0);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // Compares the whole wParam: a click's notification code, BN_CLICKED, is 0 in the high
        // word, so it arrives as plain 4001.
        if (wParam == IDC_WEBPAGE) {
            openWebPage(dialog);
            return TRUE;
        }
    }
    // Commands other than the web button also end up here.
    return endOnOkOrClose(dialog, message, wParam);
}
