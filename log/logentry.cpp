// Reading a log line: the exact inverse of composing one, so that hand edits, joined
// or cut lines and stray bytes are told apart from what the program wrote.
#include "log/logentry.h"

#include <limits.h>
#include <string.h>

const char* const eventTexts[EVENT_KINDS] = {
    " - Count ",      " - Cancel Previous Count", " - Reset Counter to ",   " - Session Start",
    " - Session End", " - Logging is enabled",    " - Logging is disabled",
};

static bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads count digits at text; false if any is not a digit.
static bool readDigits(const char* text, int count, int* number) {
    int result = 0;
    for (int i = 0; i < count; i++) {
        if (!isDigit(text[i]))
            return false;
        result = result * 10 + (text[i] - '0');
    }
    *number = result;
    return true;
}

static int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return (month == 2 && leap) ? 29 : days[month - 1];
}

static bool parseTimestamp(const char* text, LocalTime* time) {
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    LocalTime t;
    if (!readDigits(text, 4, &t.year) || !readDigits(text + 5, 2, &t.month) ||
        !readDigits(text + 8, 2, &t.day) || !readDigits(text + 11, 2, &t.hour) ||
        !readDigits(text + 14, 2, &t.minute) || !readDigits(text + 17, 2, &t.second))
        return false;
    if (t.year < 1000 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > daysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    *time = t;
    return true;
}

// The counter's text as the program prints it with "%d" for a value of 0 or more.
static bool parseCounterValue(const char* text, size_t length, int* value) {
    if (length == 0 || length > 10 || (text[0] == '0' && length > 1))
        return false;
    long long number = 0;
    for (size_t i = 0; i < length; i++) {
        if (!isDigit(text[i]))
            return false;
        number = number * 10 + (text[i] - '0');
    }
    if (number > INT_MAX)
        return false;
    *value = (int)number;
    return true;
}

static bool startsWith(const char* text, size_t length, const char* prefix, size_t prefixLength) {
    return length >= prefixLength && memcmp(text, prefix, prefixLength) == 0;
}

bool parseLogLine(const char* bytes, size_t length, LogEntry* entry) {
    if (length > 0 && bytes[length - 1] == '\r')
        length--;
    if (length <= TIMESTAMP_LENGTH || length > LONGEST_LOG_LINE)
        return false;
    LogEntry parsed = {};
    if (!parseTimestamp(bytes, &parsed.time))
        return false;
    const char* rest = bytes + TIMESTAMP_LENGTH;
    size_t restLength = length - TIMESTAMP_LENGTH;
    for (int kind = 0; kind < EVENT_KINDS; kind++) {
        size_t textLength = strlen(eventTexts[kind]);
        if (!startsWith(rest, restLength, eventTexts[kind], textLength))
            continue;
        const char* suffix = rest + textLength;
        size_t suffixLength = restLength - textLength;
        parsed.event = (LogEvent)kind;
        if (kind == EVENT_COUNT || kind == EVENT_RESET) {
            if (!parseCounterValue(suffix, suffixLength, &parsed.value))
                return false;
            if ((kind == EVENT_COUNT) != (parsed.value > 0))
                return false;
        } else if (suffixLength != 0) {
            return false;
        }
        *entry = parsed;
        return true;
    }
    return false;
}
