// Days as numbers that sort like dates (YYYYMMDD) and the calendar around them: weekdays,
// ISO weeks, the day after, whether a typed date is real.
#pragma once

#include <stdint.h>

#include <string>

// Days since 1970-01-01 of a YYYYMMDD day, and back.
int64_t serialOfDay(int64_t day);
int64_t dayOfSerial(int64_t serial);
int64_t nextDay(int64_t day);

// 0 for Monday to 6 for Sunday.
int weekdayOf(int64_t day);
extern const char* const weekdayNames[7];
extern const char* const monthNames[12];

// The ISO 8601 week of day as YYYYWW, weeks beginning on Monday.
int64_t isoWeekOf(int64_t day);

// "YYYY-MM-DD" of a real day, four-digit year; false for anything else.
bool readDayText(const char* text, int64_t* day);
