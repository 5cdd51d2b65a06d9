// morvick-report.html: one self-contained page that opens offline and prints on A4.
#pragma once

#include <vector>

#include "report/logreader.h"
#include "report/logsummary.h"
#include "report/outputfile.h"

// One row of the list of unreadable lines; label is already page text.
void writeUnreadableRow(OutputFile* rows, const std::string& label, const LogLine& line);

// The period at a glance, a chart and a table for each day, then the unreadable rows,
// which are copied from the file unreadableRowsPath. all is the sum of several logs, or
// null; fromDay and toDay the command line's limits (0 for none). False with errno set
// when that file cannot be read back.
bool writePage(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
               int64_t fromDay, int64_t toDay, const char* unreadableRowsPath);
