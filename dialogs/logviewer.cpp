// The log viewer. The log is never trimmed and may hold tens of millions of lines, more
// than a list box can take in a bearable time, so the list shows the newest
// MAX_ENTRIES lines, found from the end of the file, after an entry that says how many
// came before them. It is filled from large blocks of the file, with its storage
// reserved up front and its redrawing off. A line of any length, even a log with no
// line feed at all, shows as one entry of at most its first 64 KB.
#include "dialogs/logviewer.h"

#include <stdlib.h>
#include <string.h>

#include "base/apppaths.h"
#include "dialogs/dialogs.h"
#include "base/errorbox.h"
#include "base/systemfunctions.h"
#include "base/datafolder.h"
#include "base/widepath.h"
#include "log/logline.h"
#include "log/programlog.h"
#include "res/messages.h"
#include "res/resource.h"

static const char EMPTY_LOG[] = MESSAGE_LOG_EMPTY;
static const DWORD BLOCK_SIZE = 1 << 20;
// A million lines take seconds to show under Wine; a day of counting is 86,400.
static const size_t MAX_ENTRIES = 1000000;

enum { REASON_SIZE = 256 };

// Shows text with the system's reason, in an error box with no owner.
static void showFailure(const char* text, DWORD error) {
    char reason[REASON_SIZE];
    systemReasonText(error, reason, sizeof reason);
    char message[2 * REASON_SIZE];
    wsprintfA(message, "%s\n\n%s", text, reason);
    showRequestError(message, CAPTION_LOG_VIEWER);
}

static void showSingleEntry(HWND list, const char* text) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
}

// The most of one line that an entry shows; the rest of a longer line is skipped.
static const size_t ENTRY_LIMIT = 65536;

// The start of a line that runs on past the end of a block, at most ENTRY_LIMIT bytes
// of it, with room for a terminator after them.
struct PendingLine {
    char* text;
    size_t length;   // the bytes kept
    size_t capacity; // room for bytes, terminator excluded
    bool cut;        // the line had more than ENTRY_LIMIT bytes
};

// Keeps what fits of the next piece of the pending line. The room doubles as it
// grows, so a long line costs a few copies, not one per block.
static bool keepPending(PendingLine& pending, const char* piece, size_t length) {
    size_t room = ENTRY_LIMIT - pending.length;
    if (length > room) {
        length = room;
        pending.cut = true;
    }
    if (pending.length + length > pending.capacity) {
        size_t capacity = pending.capacity > 0 ? pending.capacity : 256;
        while (capacity < pending.length + length)
            capacity *= 2;
        char* grown = (char*)realloc(pending.text, capacity + 1);
        if (grown == NULL)
            return false;
        pending.text = grown;
        pending.capacity = capacity;
    }
    memcpy(pending.text + pending.length, piece, length);
    pending.length += length;
    return true;
}

// An entry's length: the line's first ENTRY_LIMIT bytes, without a carriage return
// that ends a line no longer than that.
static size_t entryLength(const char* line, size_t length, bool cut) {
    if (cut || length > ENTRY_LIMIT)
        return ENTRY_LIMIT;
    return withoutFinalReturn(line, length);
}

// Calls addLine for every line from the file's position on with the text of its entry
// (see entryLength), followed by room for a terminator, until it answers false. Lines
// may be of any length; memory stays bounded by a block and one entry. False when the
// file cannot be read.
template <typename AddLine> static bool forEachLine(HANDLE file, char* block, AddLine addLine) {
    PendingLine pending = {NULL, 0, 0, false};
    bool lineOpen = false; // the block ended inside a line
    bool readable = true;
    bool stopped = false;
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
            size_t length = (size_t)(newline - start);
            if (!lineOpen) {
                if (!addLine(start, entryLength(start, length, false))) {
                    stopped = true;
                    break;
                }
                continue;
            }
            if (!keepPending(pending, start, length)) {
                readable = false;
                break;
            }
            stopped =
                !addLine(pending.text, entryLength(pending.text, pending.length, pending.cut));
            pending.length = 0;
            pending.cut = false;
            lineOpen = false;
            if (stopped)
                break;
        }
        if (!readable || stopped)
            break;
        if (start < end) {
            if (!keepPending(pending, start, (size_t)(end - start))) {
                readable = false;
                break;
            }
            lineOpen = true;
        }
    }
    if (readable && !stopped && lineOpen)
        addLine(pending.text, entryLength(pending.text, pending.length, pending.cut));
    free(pending.text);
    return readable;
}

static bool seek(HANDLE file, LONGLONG offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return SetFilePointerEx(file, position, NULL, FILE_BEGIN) != 0;
}

static bool readAt(HANDLE file, LONGLONG offset, char* block, DWORD length) {
    DWORD got = 0;
    return seek(file, offset) && ReadFile(file, block, length, &got, NULL) && got == length;
}

// Where the newest `limit` lines of the file begin, read from its end, and how many
// lines come before them; false when the file cannot be read.
static bool findNewestLines(HANDLE file, LONGLONG size, char* block, LONGLONG* start,
                            size_t* earlier) {
    *start = 0;
    *earlier = 0;
    size_t lines = 0; // lines that begin after the line feeds seen so far
    for (LONGLONG end = size; end > 0 && *start == 0;) {
        DWORD length = end < (LONGLONG)BLOCK_SIZE ? (DWORD)end : BLOCK_SIZE;
        LONGLONG from = end - length;
        if (!readAt(file, from, block, length))
            return false;
        for (DWORD at = length; at-- > 0;) {
            // The line feed that ends the file ends its last line and begins none.
            if (block[at] != '\n' || from + at == size - 1)
                continue;
            if (++lines == MAX_ENTRIES) {
                *start = from + at + 1;
                break;
            }
        }
        end = from;
    }
    if (!seek(file, 0))
        return false;
    // Every line before the start ends in a line feed: counting those counts them.
    for (LONGLONG offset = 0; offset < *start;) {
        DWORD length =
            *start - offset < (LONGLONG)BLOCK_SIZE ? (DWORD)(*start - offset) : BLOCK_SIZE;
        if (!readAt(file, offset, block, length))
            return false;
        for (const char* at = block; (at = (const char*)memchr(at, '\n', block + length - at));
             at++)
            (*earlier)++;
        offset += length;
    }
    return true;
}

// A count with a comma between each group of three digits, as the list says it.
static void formatCount(size_t count, char* text) {
    char digits[32];
    int length = 0;
    do {
        if (length % 4 == 3)
            digits[length++] = ',';
        digits[length++] = (char)('0' + count % 10);
        count /= 10;
    } while (count > 0);
    for (int at = 0; at < length; at++)
        text[at] = digits[length - 1 - at];
    text[length] = '\0';
}

static bool addEntry(HWND list, const char* text) {
    LRESULT added = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
    return added != LB_ERR && added != LB_ERRSPACE;
}

// The list ends with the word that it could take no more, in place of its last entry
// if it must.
static void endFullList(HWND list) {
    if (addEntry(list, MESSAGE_LOG_LIST_FULL))
        return;
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (count > 0)
        SendMessageA(list, LB_DELETESTRING, count - 1, 0);
    addEntry(list, MESSAGE_LOG_LIST_FULL);
}

static bool fillList(HWND list, HANDLE file, char* block) {
    LARGE_INTEGER size;
    LONGLONG start = 0;
    size_t earlier = 0;
    if (!GetFileSizeEx(file, &size) ||
        !findNewestLines(file, size.QuadPart, block, &start, &earlier))
        return false;
    // An editor may have saved the log with a UTF-8 byte-order mark.
    if (start == 0 && size.QuadPart >= 3 && readAt(file, 0, block, 3) &&
        memcmp(block, "\xEF\xBB\xBF", 3) == 0)
        start = 3;

    // A first pass counts the entries, so that the list can reserve their room at once.
    size_t lines = 0;
    size_t bytes = 0;
    bool readable = seek(file, start) && forEachLine(file, block, [&](char*, size_t length) {
                        lines++;
                        bytes += length + 1;
                        return true;
                    });
    if (!readable)
        return false;
    if (lines == 0) {
        showSingleEntry(list, EMPTY_LOG);
        return true;
    }
    char note[512];
    if (earlier > 0) {
        char count[32];
        formatCount(earlier, count);
        wsprintfA(note, MESSAGE_EARLIER_LINES_NOT_SHOWN, count);
        lines++;
        bytes += strlen(note) + 1;
    }
    SendMessageA(list, LB_INITSTORAGE, lines, bytes);
    bool full = earlier > 0 && !addEntry(list, note);
    if (!full)
        readable = seek(file, start) && forEachLine(file, block, [&](char* line, size_t length) {
                       line[length] = '\0'; // each entry is followed by room for its terminator
                       full = !addEntry(list, line);
                       return !full;
                   });
    if (full)
        endFullList(list);
    SendMessageA(list, LB_SETTOPINDEX, SendMessageA(list, LB_GETCOUNT, 0, 0) - 1, 0);
    return readable;
}

static void showLog(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_LOGLIST);
    HCURSOR previousCursor = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);

    HANDLE file = CreateFileW(widePath(appPaths.logFilePath).text, GENERIC_READ,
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
        systemReasonText(error, reason, sizeof reason);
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
    createDataFolder(appPaths.logFolderPath);
    HINSTANCE result = callShellExecuteW(NULL, L"open", widePath(appPaths.logFolderPath).text, NULL,
                                         NULL, SW_SHOWNORMAL);
    if (shellRequestFailed(result))
        showFailure(MESSAGE_LOG_FOLDER_NOT_OPENED, GetLastError());
}

static void deleteLog(HWND dialog) {
    int answer = MessageBoxA(NULL, MESSAGE_DELETE_LOG_QUESTION, CAPTION_DELETE_LOG_QUESTION,
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    if (!DeleteFileW(widePath(appPaths.logFilePath).text) &&
        GetLastError() != ERROR_FILE_NOT_FOUND) {
        showFailure(MESSAGE_LOG_NOT_DELETED, GetLastError());
        return;
    }
    // The lines that wait for the log are its newest: they go with it.
    discardWaitingLines();
    showSingleEntry(GetDlgItem(dialog, IDC_LOGLIST), EMPTY_LOG);
}

INT_PTR CALLBACK logViewerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        showLog(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        if (wParam == IDC_BROWSELOGFOLDER) {
            browseLogFolder();
            return TRUE;
        }
        if (wParam == IDC_DELETELOG) {
            deleteLog(dialog);
            return TRUE;
        }
    }
    return endOnOkOrClose(dialog, message, wParam);
}
