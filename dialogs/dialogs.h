// What every dialog of the program shares: how it ends.
#pragma once

#include <windows.h>

// Ends the dialog with result 0, which no caller reads, on OK (the whole wParam: a click,
// code 0) and on the close box, and answers TRUE; FALSE for any other message, so that
// Esc's IDCANCEL ends no dialog.
inline INT_PTR endOnOkOrClose(HWND dialog, UINT message, WPARAM wParam) {
    if ((message == WM_COMMAND && wParam == IDOK) || message == WM_CLOSE) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
