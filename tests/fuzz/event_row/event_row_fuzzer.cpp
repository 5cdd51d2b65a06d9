// libFuzzer target: every events row the report writes is the row snprintf makes of
// the same label, line number and entry, and reading lines one after another through a
// reader accepts exactly what reading each alone does. Input: a byte with the label's
// length, the label, eight bytes of line number, then log lines.
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "log/logentry.h"
#include "report/csvfiles.h"
#include "report/logreader.h"
#include "report/outputfile.h"

static const char* const eventNames[EVENT_KINDS] = {
    "count",           "cancel",           "reset", "session_start", "session_end",
    "logging_enabled", "logging_disabled",
};

// The row as snprintf makes it, from the entry and the line's own timestamp.
static std::string expectedRow(const std::string& label, uint64_t number, const char* line,
                               const LogEntry& entry) {
    char value[16] = "";
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET)
        snprintf(value, sizeof value, "%d", entry.value);
    char rest[128];
    int change = entry.event == EVENT_COUNT ? 1 : entry.event == EVENT_CANCEL ? -1 : 0;
    int length = snprintf(rest, sizeof rest, ",%" PRIu64 ",%.19s,%s,%s,%d\r\n", number, line,
                          eventNames[entry.event], value, change);
    return label + std::string(rest, length);
}

// The line in a block of its own exact size, and its number in one of
// LINE_NUMBER_DIGITS bytes as the reader holds it, so that the sanitizer sees any read
// past them.
static void checkLine(LogLineReader* reader, const std::string& label, uint64_t number,
                      const uint8_t* bytes, size_t length) {
    char* line = (char*)malloc(length ? length : 1);
    memcpy(line, bytes, length);
    char digits[32];
    int digitCount = snprintf(digits, sizeof digits, "%" PRIu64, number);
    char* numberText = (char*)malloc(LINE_NUMBER_DIGITS);
    memset(numberText, '#', LINE_NUMBER_DIGITS);
    memcpy(numberText, digits, digitCount);

    LogEntry alone, read;
    bool readable = parseLogLine(line, length, &alone);
    if (readLogLine(reader, line, length, &read) != readable)
        __builtin_trap();
    if (readable) {
        if (memcmp(&alone.time, &read.time, sizeof read.time) != 0 || alone.event != read.event ||
            alone.value != read.value)
            __builtin_trap();
        OutputFile events = {};
        events.buffer = (char*)malloc(OUTPUT_BUFFER_BYTES);
        LogLine logLine = {line, length, length, number, numberText, (size_t)digitCount};
        writeEventRow(&events, label, logLine, read);
        std::string expected = expectedRow(label, number, line, read);
        if (events.used != expected.size() || memcmp(events.buffer, expected.data(), events.used))
            __builtin_trap();
        free(events.buffer);
    }
    free(numberText);
    free(line);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    size_t labelLength = data[0];
    if (size < 1 + labelLength + 8)
        return 0;
    std::string label((const char*)data + 1, labelLength);
    uint64_t number;
    memcpy(&number, data + 1 + labelLength, 8);
    const uint8_t* next = data + 1 + labelLength + 8;
    const uint8_t* end = data + size;
    LogLineReader reader = {};
    while (next < end) {
        const uint8_t* feed = (const uint8_t*)memchr(next, '\n', end - next);
        const uint8_t* lineEnd = feed ? feed : end;
        // The report hands on only lines it kept whole.
        if ((size_t)(lineEnd - next) <= KEPT_LINE_BYTES)
            checkLine(&reader, label, number++, next, lineEnd - next);
        next = feed ? feed + 1 : end;
    }
    return 0;
}
