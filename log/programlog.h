// The program log "morvicklog.txt": one timestamped line per event, only appended.
#pragma once

#include "core/counter.h"

void initLogPaths();
void formatTimestamp(char* timestamp);
// Appends the composed line; on any failure shows the write error and returns false.
bool appendLogLine();

// logEvent(text, suffix), the counter's writer, is declared in core/counter.h.
void logSessionStart();
void logSessionEnd();
void logLoggingEnabled();
void logLoggingDisabled();
