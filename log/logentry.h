// Reading one line of the program log back into its parts; no platform calls.
#pragma once

#include <stddef.h>

#include "log/logline.h"

enum {
    TIMESTAMP_LENGTH = 19, // "YYYY-MM-DD hh:mm:ss"
    HOUR_TEXT_LENGTH = 13, // "YYYY-MM-DD hh", the same in every line of an hour
    // The longest line the program writes: a timestamp and " - Cancel Previous Count".
    LONGEST_LOG_LINE = 43,
};

struct LogEntry {
    LocalTime time;
    LogEvent event;
    int value; // the counter after a Count or a Reset; 0 for the other events
};

// Takes one line without its line feed, tolerating one carriage return at its end.
// True only for exactly what the program writes: a real date and time with a
// four-digit year, one of the seven event texts, and a counter value without sign or
// leading zero (1 to INT_MAX after a Count, 0 after a Reset).
// On false, entry holds nothing of use.
bool parseLogLine(const char* bytes, size_t length, LogEntry* entry);

// Reads the lines of a log one after another. The lines of one hour begin with the
// same HOUR_TEXT_LENGTH bytes, whose date and hour are read only once: that check is
// most of the cost of a line.
struct LogLineReader {
    bool hourKnown;
    char hourText[HOUR_TEXT_LENGTH]; // the first bytes of the line the hour was read from
    LocalTime hour;
    bool lineInHour; // the last line given began with the real date and hour in hour,
                     // whether or not the rest of it could be read
};

// What parseLogLine does, for the next line of the reader's log; a reader starts
// zero-filled.
bool readLogLine(LogLineReader* reader, const char* bytes, size_t length, LogEntry* entry);
