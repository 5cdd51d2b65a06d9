// The program log's line format; no platform calls.
#pragma once

enum {
    TIMESTAMP_SIZE = 80, // room of the timestamp text, terminator included
    LOG_LINE_SIZE = 260, // room of the composed line, terminator included
};

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// The line being written: timestamp, event text, suffix.
extern char composedLine[LOG_LINE_SIZE];

// "YYYY-MM-DD hh:mm:ss": two digits at least for every part, the year in full.
void formatTimestampText(char* timestamp, const LocalTime& time);

void composeLogLine(const char* timestamp, const char* text, const char* suffix);
