// The program log LOG_FILE_NAME: one timestamped line per event, only appended.
#pragma once

void initLogPaths();
void formatTimestamp(char* timestamp);
// Appends line and a line feed; on any failure shows the write error and returns false.
bool appendLogLine(const char* line);

// Writes one event: the local timestamp, text and suffix. The counter writes its
// commands through it.
void logEvent(const char* text, const char* suffix);
void logSessionStart();
void logSessionEnd();
void logLoggingEnabled();
void logLoggingDisabled();
