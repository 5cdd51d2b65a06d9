// The program log's line format; no platform calls.
#pragma once

#include <stddef.h>

enum {
    // Room of the timestamp text: "YYYY-MM-DD hh:mm:ss" takes 19 bytes, but with room for
    // six ints of any value (11 characters each), their five separators and the
    // terminator, snprintf never cuts a field whatever the time holds.
    TIMESTAMP_SIZE = 6 * 11 + 5 + 1,
    LOG_LINE_SIZE = 260,        // room of the composed line, terminator included
    LONGEST_COUNTER_VALUE = 10, // digits of INT_MAX, the highest value a Count reaches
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

// The seven events the program writes, in the order of eventTexts.
enum LogEvent {
    EVENT_COUNT,
    EVENT_CANCEL,
    EVENT_RESET,
    EVENT_SESSION_START,
    EVENT_SESSION_END,
    EVENT_LOGGING_ENABLED,
    EVENT_LOGGING_DISABLED,
    EVENT_KINDS
};

struct EventText {
    const char* text;     // what the program writes after the timestamp
    unsigned char length; // its length, without the terminator
};

#define MORVICK_EVENT_TEXT(text)                                                                   \
    { text, sizeof text - 1 }

// A Count and a Reset are followed by the counter's decimal value.
inline constexpr EventText eventTexts[EVENT_KINDS] = {
    MORVICK_EVENT_TEXT(LOG_TEXT_COUNT),
    MORVICK_EVENT_TEXT(LOG_TEXT_CANCEL),
    MORVICK_EVENT_TEXT(LOG_TEXT_RESET),
    MORVICK_EVENT_TEXT(LOG_TEXT_SESSION_START),
    MORVICK_EVENT_TEXT(LOG_TEXT_SESSION_END),
    MORVICK_EVENT_TEXT(LOG_TEXT_LOGGING_ENABLED),
    MORVICK_EVENT_TEXT(LOG_TEXT_LOGGING_DISABLED),
};

#undef MORVICK_EVENT_TEXT

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// A line's length without the carriage return that ends it when the file has CRLF
// line ends (an editor's save, say).
inline size_t withoutFinalReturn(const char* line, size_t length) {
    return length > 0 && line[length - 1] == '\r' ? length - 1 : length;
}

// "YYYY-MM-DD hh:mm:ss": two digits at least for every part, the year in full.
void formatTimestampText(char* timestamp, const LocalTime& time);

// Fills line (LOG_LINE_SIZE bytes) with the timestamp, text and suffix, cut to fit.
void composeLogLine(char* line, const char* timestamp, const char* text, const char* suffix);
