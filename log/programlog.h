// The program log LOG_FILE_NAME: one timestamped line per event, only appended.
#pragma once

#include <stddef.h>

// Builds the log paths, then puts the lines an earlier run could not write (kept in
// UNWRITTEN_LOG_FILE_NAME) into the log, or keeps them waiting.
void initLogPaths();
void formatTimestamp(char* timestamp);
// Appends line after every line still waiting, each whole or not at all.
// When they cannot be written they wait, with their own times, and the write error is
// shown; false then.
bool appendLogLine(const char* line);

// Writes one event: the local timestamp, text and suffix. The counter writes its
// commands through it.
void logEvent(const char* text, const char* suffix);
void logSessionStart();
// Also closes the log, as closeProgramLog does.
void logSessionEnd();
void logLoggingEnabled();
void logLoggingDisabled();

// Lines not yet in the log, in memory and kept aside in the unwritten file.
size_t waitingLogLines();
// The most lines that wait in memory; beyond it the oldest go to the unwritten file.
extern size_t waitingLineLimit;
// The last try at the end of the run: what still cannot be written goes to the
// unwritten file, and the write-error box says so.
void closeProgramLog();
// Forgets every waiting line, as deleting the log does with those in it.
void discardWaitingLines();

// Told each time the number of waiting lines changes, when set: the shell shows it in
// the title. A pointer, so that the log and its tests need nothing of the shell.
extern void (*showWaitingLogLines)(size_t count);

// The count the log's last lines leave (log/logtail.h); 0 when the log cannot be read.
int countLeftInLog();
