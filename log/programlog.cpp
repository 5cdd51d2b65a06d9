// Writing the program log. The file is opened, appended to and closed for every
// line, so nothing stays open between events and a line is complete on return.
#include "log/programlog.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "log/logline.h"
#include "base/apppaths.h"
#include "base/errorbox.h"
#include "base/datafolder.h"
#include "res/messages.h"

void initLogPaths() {
    findDataFolder(appPaths.logFolderPath);
    strcpy(appPaths.logFilePath, appPaths.logFolderPath);
    if (!joinPath(appPaths.logFilePath, LOG_FILE_NAME))
        appPaths.logFilePath[0] = '\0';
}

void formatTimestamp(char* timestamp) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    LocalTime time = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    formatTimestampText(timestamp, time);
}

static bool writeLine(const char* line) {
    if (appPaths.logFilePath[0] == '\0')
        return false;
    FILE* file = fopen(appPaths.logFilePath, "ab+");
    if (file == NULL)
        return false;
    bool written = fprintf(file, "%s\n", line) >= 0;
    return (fclose(file) == 0) && written;
}

bool appendLogLine(const char* line) {
    if (!writeLine(line)) {
        // The line is dropped; the next event tries again.
        showWriteError(MESSAGE_LOG_NOT_WRITTEN);
        return false;
    }
    return true;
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
    logEvent(LOG_TEXT_SESSION_END, "");
}

void logLoggingEnabled() {
    logEvent(LOG_TEXT_LOGGING_ENABLED, "");
}

void logLoggingDisabled() {
    logEvent(LOG_TEXT_LOGGING_DISABLED, "");
}
