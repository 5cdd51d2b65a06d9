// The page's days: a section per day with events, each with the same hour axis and
// scale; over 31 days grouped by month, the latest month open.
#pragma once

#include <vector>

#include "report/logsummary.h"
#include "report/outputfile.h"
#include "report/period.h"

// all is the sum of several logs, or null for one.
void writeDays(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
               const PeriodFigures& period);
