// The proleptic Gregorian calendar by whole days, without the C library's time zone.
#include "report/calendar.h"

#include <string.h>

// Turns YYYYMMDD numbers into day counts and back, so that date arithmetic becomes plain addition
// and division. serialOfDay and dayOfSerial undo each other for real days, and the other functions
// build on the pair. No state is kept between calls.
const char* const weekdayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};
const char* const monthNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// Howard Hinnant's days_from_civil: exact for every year the log can hold.
int64_t serialOfDay(int64_t day) {
    int64_t year = day / 10000, month = day / 100 % 100, date = day % 100;
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the very end.
    year -= month <= 2;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t dayOfSerial(int64_t serial) {
    serial += 719468;
    // Subtracting 146096 first makes the division round down for a negative serial, where C++
    // would round towards zero.
    int64_t era = (serial >= 0 ? serial : serial - 146096) / 146097;
    int64_t dayOfEra = serial - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shifted = (5 * dayOfYear + 2) / 153;
    int64_t date = dayOfYear - (153 * shifted + 2) / 5 + 1;
    int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    int64_t year = yearOfEra + era * 400 + (month <= 2);
    return (year * 100 + month) * 100 + date;
}

int64_t nextDay(int64_t day) {
    // No month is shorter than 28 days, so only later dates need the calendar: 20240228 gives
    // 20240229, 20230228 gives 20230301.
    if (day % 100 < 28)
        return day + 1;
    return dayOfSerial(serialOfDay(day) + 1);
}

int weekdayOf(int64_t day) {
    // 1970-01-01 was a Thursday.
    int64_t weekday = (serialOfDay(day) + 3) % 7;
    // The remainder can be negative before 1970: serial -4 gives -1, which becomes 6, a Sunday.
    return (int)(weekday < 0 ? weekday + 7 : weekday);
}

int64_t isoWeekOf(int64_t day) {
    // The week belongs to the year of its Thursday.
    int64_t thursday = serialOfDay(day) - weekdayOf(day) + 3;
    int64_t year = dayOfSerial(thursday) / 10000;
    int64_t firstThursdayWeek = serialOfDay(year * 10000 + 101);
    // Counted from 1 January, the first Thursday is 0 to 6 days on. For 2021-01-01 the Thursday is
    // 2020-12-31, 365 days on, so 365 / 7 + 1 gives 202053.
    int64_t week = (thursday - firstThursdayWeek) / 7 + 1;
    return year * 100 + week;
}

bool readDayText(const char* text, int64_t* day) {
    if (strlen(text) != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int64_t digits = 0;
    for (int i = 0; i < 10; i++) {
        if (i == 4 || i == 7)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return false;
        digits = digits * 10 + (text[i] - '0');
    }
    int64_t month = digits / 100 % 100, date = digits % 100;
    // The upper limit of the date is left to the round trip below: 20230230 comes back as
    // 20230302.
    if (month < 1 || month > 12 || date < 1)
        return false;
    // A real day comes back from its serial number unchanged.
    if (dayOfSerial(serialOfDay(digits)) != digits)
        return false;
    *day = digits;
    return true;
}
