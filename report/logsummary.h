// What the report learns from one log while reading it.
#pragma once

#include <stdint.h>

#include "log/logentry.h"
#include "report/commandline.h"
#include "report/gaps.h"
#include "report/totals.h"

struct LogSummary {
    LogSource source;
    HourTable table; // of the period's days only
    GapRecord gaps;
    uint64_t lines;
    uint64_t unreadableLines;
    // The earliest and latest timestamp of its events; empty while it has none.
    char firstEvent[TIMESTAMP_LENGTH + 1];
    char lastEvent[TIMESTAMP_LENGTH + 1];
    int64_t firstEventTime, lastEventTime; // YYYYMMDDhhmmss, to compare fast
};
