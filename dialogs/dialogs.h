// What every dialog of the program shares: how it ends.
#pragma once

#include <windows.h>

// Every dialog compares the whole wParam of WM_COMMAND with its buttons' identifiers:
// only a click (notification code 0) counts, and Esc's IDCANCEL ends no dialog and
// presses no button.
//
// Ends the dialog with result 0, which no caller reads, on OK and on the close box, and
// answers TRUE; FALSE for any other message.
inline INT_PTR endOnOkOrClose(HWND dialog, UINT message, WPARAM wParam) {
    if ((message == WM_COMMAND && wParam == IDOK) || message == WM_CLOSE) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
