// One day's net per hour as an inline SVG bar chart, stacked by counting point.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "report/outputfile.h"

enum { HOURS_A_DAY = 24 };

struct DaySeries {
    std::string label; // empty for a single log
    const char* colour;
    int64_t net[HOURS_A_DAY];
    bool hasEvents[HOURS_A_DAY];
};

extern const char* const seriesColours[];
const char* seriesColour(size_t index);

void writeDayChart(OutputFile* page, const std::vector<DaySeries>& series);
