// Writing the program log. The file is opened, appended to and closed for every
// write, so nothing stays open between events. A line that cannot be written is not
// lost: it waits, with the time it was stamped with, and goes into the log before the
// next line, or at the retry every few seconds while any wait; at the end of the run
// what still waits is kept in UNWRITTEN_LOG_FILE_NAME for the next start.
#include "log/programlog.h"

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include "log/logline.h"
#include "log/logtail.h"
#include "base/apppaths.h"
#include "base/errorbox.h"
#include "base/datafolder.h"
#include "base/widepath.h"
#include "res/messages.h"

// The lines an earlier write could not put into the log, oldest first: the bytes of
// whole lines, each with its line feed, from waitingStart to waitingEnd.
static char* waitingText;
static size_t waitingStart;
static size_t waitingEnd;
static size_t waitingCapacity;
static size_t waitingInMemory;

// Lines in the unwritten file, all older than those in memory: the file is written
// into the log before them, and only the oldest lines ever go to it.
static size_t waitingAside;
static char unwrittenFilePath[PATH_SIZE];

size_t waitingLineLimit = 1000000;
void (*showWaitingLogLines)(size_t count) = NULL;

static const UINT RETRY_MILLISECONDS = 5000;
// The retry timer of the thread, running only while lines wait.
static UINT_PTR retryTimer;
// The number of waiting lines the shell was last told.
static size_t shownWaiting;

static const DWORD COPY_BLOCK = 1 << 16;

// Cuts a file back to the length it had before a write that failed, so that no part
// of a line stays in it. Not checked: when even this fails there is nothing left to
// try, and the lines still wait.
static void cutBack(HANDLE file, LARGE_INTEGER length) {
    if (SetFilePointerEx(file, length, NULL, FILE_BEGIN))
        SetEndOfFile(file);
}

static bool writeAll(HANDLE file, const char* bytes, size_t length) {
    while (length > 0) {
        DWORD piece = length > (1u << 30) ? (1u << 30) : (DWORD)length;
        DWORD written = 0;
        if (!WriteFile(file, bytes, piece, &written, NULL) || written != piece)
            return false;
        bytes += piece;
        length -= piece;
    }
    return true;
}

// Opens a file in the data folder for appending at its end, making the folder again
// when it has gone (removed while the program runs) and trying once more.
static HANDLE openForAppend(const char* path, LARGE_INTEGER* length) {
    if (path[0] == '\0')
        return INVALID_HANDLE_VALUE;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 2 && file == INVALID_HANDLE_VALUE; attempt++) {
        if (attempt > 0) {
            if (GetLastError() != ERROR_PATH_NOT_FOUND)
                break;
            createDataFolder(appPaths.logFolderPath);
        }
        file = CreateFileW(widePath(path).text, GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    }
    if (file == INVALID_HANDLE_VALUE)
        return file;
    LARGE_INTEGER zero = {};
    if (!GetFileSizeEx(file, length) || !SetFilePointerEx(file, zero, NULL, FILE_END)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Appends bytes to a file whole or not at all.
static bool appendWhole(const char* path, const char* bytes, size_t length) {
    LARGE_INTEGER before;
    HANDLE file = openForAppend(path, &before);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = writeAll(file, bytes, length);
    if (!written)
        cutBack(file, before);
    CloseHandle(file);
    return written;
}

// Copies the unwritten file to the end of the log. A file someone has removed holds
// nothing to copy; one that cannot be read keeps every line waiting.
static bool copyAside(HANDLE log) {
    HANDLE aside = CreateFileW(widePath(unwrittenFilePath).text, GENERIC_READ, FILE_SHARE_READ,
                               NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (aside == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    char* block = (char*)malloc(COPY_BLOCK);
    bool copied = block != NULL;
    for (DWORD got = 0; copied;) {
        copied = ReadFile(aside, block, COPY_BLOCK, &got, NULL) != 0;
        if (!copied || got == 0)
            break;
        copied = writeAll(log, block, got);
    }
    free(block);
    CloseHandle(aside);
    return copied;
}

// Writes every waiting line into the log, those kept aside first, as one whole: after
// any failure the log is as it was and every line still waits. True when none waits.
static bool writeWaiting() {
    if (waitingInMemory == 0 && waitingAside == 0)
        return true;
    LARGE_INTEGER before;
    HANDLE log = openForAppend(appPaths.logFilePath, &before);
    if (log == INVALID_HANDLE_VALUE)
        return false;
    bool written = (waitingAside == 0 || copyAside(log)) &&
                   writeAll(log, waitingText + waitingStart, waitingEnd - waitingStart);
    // The unwritten file goes once its lines are in the log, or they stay out of it:
    // a line must never be in both.
    if (written && waitingAside > 0)
        written =
            DeleteFileW(widePath(unwrittenFilePath).text) || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!written)
        cutBack(log, before);
    // Not checked: the writes went straight to the system, with no buffer to flush.
    CloseHandle(log);
    if (written) {
        waitingStart = waitingEnd = 0;
        waitingInMemory = 0;
        waitingAside = 0;
    }
    return written;
}

static bool keepWaiting(const char* line) {
    size_t length = strlen(line) + 1;
    if (waitingStart > 0 && waitingStart >= waitingEnd - waitingStart) {
        // More has gone from the front than is left: move the rest down.
        memmove(waitingText, waitingText + waitingStart, waitingEnd - waitingStart);
        waitingEnd -= waitingStart;
        waitingStart = 0;
    }
    if (waitingEnd + length > waitingCapacity) {
        size_t capacity = waitingCapacity > 0 ? waitingCapacity * 2 : 4096;
        while (capacity < waitingEnd + length)
            capacity *= 2;
        char* grown = (char*)realloc(waitingText, capacity);
        if (grown == NULL)
            return false;
        waitingText = grown;
        waitingCapacity = capacity;
    }
    memcpy(waitingText + waitingEnd, line, length - 1);
    waitingText[waitingEnd + length - 1] = '\n';
    waitingEnd += length;
    waitingInMemory++;
    return true;
}

// Moves the oldest lines in memory to the end of the unwritten file; they stay in
// memory when it cannot be written.
static bool setAside(size_t lines) {
    size_t end = waitingStart;
    for (size_t line = 0; line < lines; line++)
        end = (size_t)((char*)memchr(waitingText + end, '\n', waitingEnd - end) - waitingText) + 1;
    if (!appendWhole(unwrittenFilePath, waitingText + waitingStart, end - waitingStart))
        return false;
    waitingStart = end;
    waitingInMemory -= lines;
    waitingAside += lines;
    return true;
}

static void CALLBACK retryWaiting(HWND, UINT, UINT_PTR, DWORD);

// Runs the retry timer exactly while lines wait, and tells the shell their number.
static void waitingChanged() {
    size_t waiting = waitingLogLines();
    if (waiting > 0 && retryTimer == 0)
        retryTimer = SetTimer(NULL, 0, RETRY_MILLISECONDS, retryWaiting);
    if (waiting == 0 && retryTimer != 0) {
        KillTimer(NULL, retryTimer);
        retryTimer = 0;
    }
    if (waiting != shownWaiting) {
        shownWaiting = waiting;
        if (showWaitingLogLines != NULL)
            showWaitingLogLines(waiting);
    }
}

// A retry reports nothing: the operator has seen the box at the line that failed.
static void CALLBACK retryWaiting(HWND, UINT, UINT_PTR, DWORD) {
    writeWaiting();
    waitingChanged();
}

size_t waitingLogLines() {
    return waitingInMemory + waitingAside;
}

static size_t countLinesOf(const char* path) {
    HANDLE file = CreateFileW(widePath(path).text, GENERIC_READ, FILE_SHARE_READ, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    size_t lines = 0;
    char* block = (char*)malloc(COPY_BLOCK);
    for (DWORD got = 0; block != NULL && ReadFile(file, block, COPY_BLOCK, &got, NULL) && got > 0;)
        for (const char* at = block; (at = (const char*)memchr(at, '\n', block + got - at)) != NULL;
             at++)
            lines++;
    free(block);
    CloseHandle(file);
    return lines;
}

void initLogPaths() {
    findDataFolder(appPaths.logFolderPath);
    strcpy(appPaths.logFilePath, appPaths.logFolderPath);
    if (!joinPath(appPaths.logFilePath, LOG_FILE_NAME))
        appPaths.logFilePath[0] = '\0';
    strcpy(unwrittenFilePath, appPaths.logFolderPath);
    if (!joinPath(unwrittenFilePath, UNWRITTEN_LOG_FILE_NAME))
        unwrittenFilePath[0] = '\0';
    waitingAside = countLinesOf(unwrittenFilePath);
    writeWaiting();
    waitingChanged();
}

void formatTimestamp(char* timestamp) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    LocalTime time = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    formatTimestampText(timestamp, time);
}

bool appendLogLine(const char* line) {
    // Without memory for it, the line is lost; the box still says so.
    bool kept = keepWaiting(line);
    if (waitingInMemory > waitingLineLimit)
        setAside(waitingInMemory - waitingLineLimit + waitingLineLimit / 16);
    bool written = writeWaiting() && kept;
    waitingChanged();
    if (!written)
        showWriteError(MESSAGE_LOG_NOT_WRITTEN);
    return written;
}

void closeProgramLog() {
    if (writeWaiting()) {
        waitingChanged();
        return;
    }
    bool kept = waitingInMemory == 0 || setAside(waitingInMemory);
    waitingChanged();
    showLastWriteError(kept ? MESSAGE_LOG_LINES_KEPT : MESSAGE_LOG_LINES_LOST);
}

void discardWaitingLines() {
    waitingStart = waitingEnd = 0;
    waitingInMemory = 0;
    if (DeleteFileW(widePath(unwrittenFilePath).text) || GetLastError() == ERROR_FILE_NOT_FOUND)
        waitingAside = 0;
    waitingChanged();
}

void logEvent(const char* text, const char* suffix) {
    char timestamp[TIMESTAMP_SIZE];
    formatTimestamp(timestamp);
    char line[LOG_LINE_SIZE];
    composeLogLine(line, timestamp, text, suffix);
    appendLogLine(line);
}

void logSessionStart() {
    logEvent(LOG_TEXT_SESSION_START, "");
}

void logSessionEnd() {
    // The run's last line waits with the rest for the last try, so that a log that
    // cannot be written shows one box at the end, the one that says where they went.
    char timestamp[TIMESTAMP_SIZE];
    formatTimestamp(timestamp);
    char line[LOG_LINE_SIZE];
    composeLogLine(line, timestamp, LOG_TEXT_SESSION_END, "");
    keepWaiting(line);
    closeProgramLog();
}

void logLoggingEnabled() {
    logEvent(LOG_TEXT_LOGGING_ENABLED, "");
}

void logLoggingDisabled() {
    logEvent(LOG_TEXT_LOGGING_DISABLED, "");
}

int countLeftInLog() {
    FILE* file = appPaths.logFilePath[0] ? fopen(appPaths.logFilePath, "rb") : NULL;
    if (file == NULL)
        return 0;
    int count = countLeftByLog(file);
    fclose(file);
    return count;
}
