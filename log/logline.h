// The program log's line format; no platform calls.
#pragma once

enum {
    TIMESTAMP_SIZE = 80, // room of the timestamp text, terminator included
    LOG_LINE_SIZE = 260, // room of the composed line, terminator included
};

// What follows the timestamp of each event; a Count and a Reset add the counter's value.
// The writers and the reader of the log take them from here.
#define LOG_TEXT_COUNT " - Count "
#define LOG_TEXT_CANCEL " - Cancel Previous Count"
#define LOG_TEXT_RESET " - Reset Counter to "
#define LOG_TEXT_SESSION_START " - Session Start"
#define LOG_TEXT_SESSION_END " - Session End"
#define LOG_TEXT_LOGGING_ENABLED " - Logging is enabled"
#define LOG_TEXT_LOGGING_DISABLED " - Logging is disabled"

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// "YYYY-MM-DD hh:mm:ss": two digits at least for every part, the year in full.
void formatTimestampText(char* timestamp, const LocalTime& time);

// Fills line (LOG_LINE_SIZE bytes) with the timestamp, text and suffix, cut to fit.
void composeLogLine(char* line, const char* timestamp, const char* text, const char* suffix);
