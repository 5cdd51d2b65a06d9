// Reading a log line by line in blocks, whatever its size, bytes and line lengths.
#pragma once

#include <stdint.h>
#include <stdio.h>

enum {
    // What is kept of one line: enough for any line the program writes and for what
    // the page shows of an unreadable one.
    KEPT_LINE_BYTES = 80,
    LINE_NUMBER_DIGITS = 20, // the most a uint64_t has
};

struct LogLine {
    const char* bytes;      // the line's first keptLength bytes, without the line feed
    size_t keptLength;      // at most KEPT_LINE_BYTES
    uint64_t length;        // the whole line's length
    uint64_t number;        // from 1
    const char* numberText; // the number in decimal, numberLength digits, at the start
                            // of an array of LINE_NUMBER_DIGITS bytes that the reader owns
    size_t numberLength;
};

typedef void (*LineHandler)(const LogLine& line, void* context);

// Calls handle for every line, the last one also without a line feed; an empty file
// has no line. A UTF-8 byte order mark at the start of the file is skipped. False on a read error,
// with errno set.
bool readLogLines(FILE* file, LineHandler handle, void* context);
