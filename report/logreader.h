// Reading a log line by line in blocks, whatever its size, bytes and line lengths.
#pragma once

#include <stdint.h>
#include <stdio.h>

enum {
    // What is kept of one line: enough for any line the program writes and for what
    // the page shows of an unreadable one.
    KEPT_LINE_BYTES = 80,
    // Bytes that may be read past the end of a line and of its number: a writer copies
    // a few digits as one fixed-size block, and then counts in only the digits.
    READABLE_SLACK = 16,
    LINE_NUMBER_ROOM = 24, // the digits of any uint64_t, then slack
};

struct LogLine {
    const char* bytes;      // the line's first keptLength bytes, without the line feed,
                            // then READABLE_SLACK bytes of no meaning
    size_t keptLength;      // at most KEPT_LINE_BYTES
    uint64_t length;        // the whole line's length
    uint64_t number;        // from 1
    const char* numberText; // the number in decimal, numberLength digits, at the start
                            // of LINE_NUMBER_ROOM readable bytes
    size_t numberLength;
};

typedef void (*LineHandler)(const LogLine& line, void* context);

// Calls handle for every line, the last one also without a line feed; an empty file
// has no line. False on a read error, with errno set.
bool readLogLines(FILE* file, LineHandler handle, void* context);
