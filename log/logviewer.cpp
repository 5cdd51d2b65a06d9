// The log viewer. The log is never trimmed and may hold millions of lines, so the
// list is filled from large blocks of the file, with its storage reserved up front
// and its redrawing off.
#include "log/logviewer.h"

#include <shellapi.h>
#include <stdlib.h>
#include <string.h>

#include "prefs/apppaths.h"
#include "res/messages.h"
#include "res/resource.h"

static const char EMPTY_LOG[] = MESSAGE_LOG_EMPTY;
static const DWORD BLOCK_SIZE = 1 << 20;

enum { REASON_SIZE = 256 };

// The system's own words for an error code.
static void describeError(DWORD error, char* reason) {
    reason[0] = '\0';
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0,
                   reason, REASON_SIZE, NULL);
}

// Shows text with the system's reason, in an error box with no owner.
static void showFailure(const char* text, DWORD error) {
    char reason[REASON_SIZE];
    describeError(error, reason);
    char message[2 * REASON_SIZE];
    wsprintfA(message, "%s\n\n%s", text, reason);
    MessageBoxA(NULL, message, CAPTION_LOG_VIEWER, MB_OK | MB_ICONERROR);
}

static void showSingleEntry(HWND list, const char* text) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
}

// Calls addLine for every line of the file, without its line feed or a carriage
// return before it. Lines may be of any length. False when the file cannot be read.
template <typename AddLine> static bool forEachLine(HANDLE file, char* block, AddLine addLine) {
    char* pending = NULL; // a line that runs on past the end of a block
    size_t pendingLength = 0;
    bool readable = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, block, BLOCK_SIZE, &got, NULL)) {
            readable = false;
            break;
        }
        if (got == 0)
            break;
        char* start = block;
        char* end = block + got;
        for (char* newline; (newline = (char*)memchr(start, '\n', end - start)) != NULL;
             start = newline + 1) {
            if (pendingLength == 0) {
                addLine(start, (size_t)(newline - start));
                continue;
            }
            size_t length = (size_t)(newline - start);
            char* joined = (char*)realloc(pending, pendingLength + length + 1);
            if (joined == NULL) {
                readable = false;
                break;
            }
            memcpy(joined + pendingLength, start, length);
            pending = joined;
            addLine(pending, pendingLength + length);
            pendingLength = 0;
        }
        if (!readable)
            break;
        if (start < end) {
            size_t length = (size_t)(end - start);
            char* grown = (char*)realloc(pending, pendingLength + length + 1);
            if (grown == NULL) {
                readable = false;
                break;
            }
            memcpy(grown + pendingLength, start, length);
            pending = grown;
            pendingLength += length;
        }
    }
    if (readable && pendingLength > 0)
        addLine(pending, pendingLength);
    free(pending);
    return readable;
}

static bool fillList(HWND list, HANDLE file, char* block) {
    // A first pass counts the entries, so that the list can reserve their room at once.
    size_t lines = 0;
    size_t bytes = 0;
    bool readable = forEachLine(file, block, [&](char*, size_t length) {
        lines++;
        bytes += length + 1;
    });
    if (!readable)
        return false;
    if (lines == 0) {
        showSingleEntry(list, EMPTY_LOG);
        return true;
    }
    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    SendMessageA(list, LB_INITSTORAGE, lines, bytes);
    readable = forEachLine(file, block, [&](char* line, size_t length) {
        if (length > 0 && line[length - 1] == '\r')
            length--;
        line[length] = '\0'; // each line is followed by room for its terminator
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)line);
    });
    SendMessageA(list, LB_SETTOPINDEX, SendMessageA(list, LB_GETCOUNT, 0, 0) - 1, 0);
    return readable;
}

static void showLog(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_LOGLIST);
    HCURSOR previousCursor = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);

    HANDLE file = CreateFileA(appPaths.logFilePath, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD error = GetLastError();
    char* block = (char*)malloc(BLOCK_SIZE + 1);
    if (file == INVALID_HANDLE_VALUE &&
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
        showSingleEntry(list, EMPTY_LOG);
    } else if (file == INVALID_HANDLE_VALUE || block == NULL || !fillList(list, file, block)) {
        if (file != INVALID_HANDLE_VALUE)
            error = block == NULL ? ERROR_NOT_ENOUGH_MEMORY : GetLastError();
        char reason[REASON_SIZE];
        describeError(error, reason);
        showSingleEntry(list, MESSAGE_LOG_NOT_READ);
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)reason);
    }
    free(block);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);

    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, NULL, TRUE);
    SetCursor(previousCursor);
}

static void browseLogFolder() {
    // An existing folder is the normal case; the shell reports any other failure.
    CreateDirectoryA(appPaths.logFolderPath, NULL);
    HINSTANCE result =
        ShellExecuteA(NULL, "open", appPaths.logFolderPath, NULL, NULL, SW_SHOWNORMAL);
    if ((UINT_PTR)result <= 32)
        showFailure(MESSAGE_LOG_FOLDER_NOT_OPENED, GetLastError());
}

static void deleteLog(HWND dialog) {
    int answer = MessageBoxA(NULL, MESSAGE_DELETE_LOG_QUESTION, CAPTION_DELETE_LOG_QUESTION,
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    if (!DeleteFileA(appPaths.logFilePath) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        showFailure(MESSAGE_LOG_NOT_DELETED, GetLastError());
        return;
    }
    showSingleEntry(GetDlgItem(dialog, IDC_LOGLIST), EMPTY_LOG);
}

INT_PTR CALLBACK logViewerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        showLog(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // The whole wParam: only clicks count, and Esc's IDCANCEL leaves the dialog open.
        if (wParam == IDC_BROWSELOGFOLDER) {
            browseLogFolder();
            return TRUE;
        }
        if (wParam == IDC_DELETELOG) {
            deleteLog(dialog);
            return TRUE;
        }
        if (wParam == IDOK) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_CLOSE) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
