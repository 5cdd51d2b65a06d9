// Reading a log line: the exact inverse of composing one, so that hand edits, joined
// or cut lines and stray bytes are told apart from what the program wrote.
#include "log/logentry.h"

#include <limits.h>
#include <stdint.h>
#include <string.h>

// Reads count digits at text; false if any is not a digit. Every byte is taken without
// a branch: the lines are short and mostly right.
static bool readNumber(const char* text, size_t count, uint64_t* number) {
    uint64_t result = 0;
    bool digits = true;
    for (size_t i = 0; i < count; i++) {
        unsigned digit = (unsigned char)text[i] - (unsigned)'0';
        digits &= digit <= 9;
        result = result * 10 + digit;
    }
    *number = result;
    return digits;
}

// A part of the timestamp, at most four digits.
static bool readDigits(const char* text, int count, int* number) {
    uint64_t result;
    bool digits = readNumber(text, (size_t)count, &result);
    *number = (int)result;
    return digits;
}

static int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return days[month - 1];
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}

// Only a day past the 28th needs the month's length and so the leap-year test.
static bool isRealDate(int year, int month, int day) {
    if (year < 1000 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= 28 || day <= daysInMonth(year, month);
}

// The date and hour of "YYYY-MM-DD hh", the start of every line of one hour.
static bool parseLogHour(const char* bytes, size_t length, LocalTime* hour) {
    if (length < HOUR_TEXT_LENGTH || bytes[4] != '-' || bytes[7] != '-' || bytes[10] != ' ')
        return false;
    LocalTime t = {};
    if (!readDigits(bytes, 4, &t.year) || !readDigits(bytes + 5, 2, &t.month) ||
        !readDigits(bytes + 8, 2, &t.day) || !readDigits(bytes + 11, 2, &t.hour))
        return false;
    if (!isRealDate(t.year, t.month, t.day) || t.hour > 23)
        return false;
    *hour = t;
    return true;
}

// The minutes and seconds of "YYYY-MM-DD hh:mm:ss", the date and hour already read.
static bool parseMinuteAndSecond(const char* text, LocalTime* time) {
    if (text[13] != ':' || text[16] != ':')
        return false;
    if (!readDigits(text + 14, 2, &time->minute) || !readDigits(text + 17, 2, &time->second))
        return false;
    return time->minute <= 59 && time->second <= 59;
}

// The counter's text as the program prints it with "%d" for a value of 0 or more.
static_assert(INT_MAX <= 9999999999LL, "a counter value has at most LONGEST_COUNTER_VALUE digits");

static bool parseCounterValue(const char* text, size_t length, int* value) {
    if (length == 0 || length > LONGEST_COUNTER_VALUE || (text[0] == '0' && length > 1))
        return false;
    uint64_t number;
    if (!readNumber(text, length, &number) || number > INT_MAX)
        return false;
    *value = (int)number;
    return true;
}

static inline bool holdsText(const char* rest, size_t restLength, int kind) {
    return restLength >= eventTexts[kind].length &&
           memcmp(rest, eventTexts[kind].text, eventTexts[kind].length) == 0;
}

// The one event whose text the line holds, told by the letters that differ, then
// compared whole; -1 for none.
static int eventOf(const char* rest, size_t restLength) {
    if (restLength < 9)
        return -1;
    switch (rest[3]) {
    case 'C':
        if (holdsText(rest, restLength, EVENT_COUNT))
            return EVENT_COUNT;
        return holdsText(rest, restLength, EVENT_CANCEL) ? EVENT_CANCEL : -1;
    case 'R':
        return holdsText(rest, restLength, EVENT_RESET) ? EVENT_RESET : -1;
    case 'S':
        if (holdsText(rest, restLength, EVENT_SESSION_START))
            return EVENT_SESSION_START;
        return holdsText(rest, restLength, EVENT_SESSION_END) ? EVENT_SESSION_END : -1;
    case 'L':
        if (holdsText(rest, restLength, EVENT_LOGGING_ENABLED))
            return EVENT_LOGGING_ENABLED;
        return holdsText(rest, restLength, EVENT_LOGGING_DISABLED) ? EVENT_LOGGING_DISABLED : -1;
    }
    return -1;
}

// The rest of a line that begins with the very bytes hour was read from.
static bool parseLogLineInHour(const char* bytes, size_t length, const LocalTime& hour,
                               LogEntry* entry) {
    length = withoutFinalReturn(bytes, length);
    if (length <= TIMESTAMP_LENGTH || length > LONGEST_LOG_LINE)
        return false;
    entry->time = hour;
    if (!parseMinuteAndSecond(bytes, &entry->time))
        return false;
    const char* rest = bytes + TIMESTAMP_LENGTH;
    size_t restLength = length - TIMESTAMP_LENGTH;
    int kind = eventOf(rest, restLength);
    if (kind < 0)
        return false;
    size_t textLength = eventTexts[kind].length;
    const char* suffix = rest + textLength;
    size_t suffixLength = restLength - textLength;
    entry->event = (LogEvent)kind;
    entry->value = 0;
    if (kind == EVENT_COUNT || kind == EVENT_RESET) {
        if (!parseCounterValue(suffix, suffixLength, &entry->value))
            return false;
        if ((kind == EVENT_COUNT) != (entry->value > 0))
            return false;
    } else if (suffixLength != 0) {
        return false;
    }
    return true;
}

bool parseLogLine(const char* bytes, size_t length, LogEntry* entry) {
    LocalTime hour;
    return parseLogHour(bytes, length, &hour) && parseLogLineInHour(bytes, length, hour, entry);
}

bool readLogLine(LogLineReader* reader, const char* bytes, size_t length, LogEntry* entry) {
    bool sameHour = reader->hourKnown && length >= HOUR_TEXT_LENGTH &&
                    memcmp(bytes, reader->hourText, HOUR_TEXT_LENGTH) == 0;
    if (!sameHour) {
        reader->lineInHour = parseLogHour(bytes, length, &reader->hour);
        if (!reader->lineInHour)
            return false;
        memcpy(reader->hourText, bytes, HOUR_TEXT_LENGTH);
        reader->hourKnown = true;
    }
    reader->lineInHour = true;
    return parseLogLineInHour(bytes, length, reader->hour, entry);
}
