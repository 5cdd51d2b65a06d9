// morvick-report.html: one self-contained page that opens offline and prints on A4.
#pragma once

#include <vector>

#include "report/logreader.h"
#include "report/logsummary.h"
#include "report/outputfile.h"

// One row of the list of unreadable lines; label is already page text.
void writeUnreadableRow(OutputFile* rows, const std::string& label, const LogLine& line);

// The summary, a chart and a table for each day, then the unreadable rows, which are
// copied from the file unreadableRowsPath. all is the sum of several logs, or null.
// False with errno set when that file cannot be read back.
bool writePage(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
               const char* unreadableRowsPath);
