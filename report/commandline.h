// What the command line asks for: the logs with their labels, the output folder and
// the days to report.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct LogSource {
    std::string label; // the NAME of NAME=PATH, else the path as given
    std::string path;
};

struct ReportRequest {
    std::vector<LogSource> logs;
    std::string outputFolder; // empty: the current folder
    bool openPage;            // only the run without arguments opens the page
    // The days to report, YYYYMMDD and inclusive; 0 where the command line set no limit.
    int64_t fromDay, toDay;
};

enum CommandLineResult { RUN_REPORT, DEFAULT_REPORT, SHOW_HELP, WRONG_USAGE };

// The label of the rows summed over every log.
extern const char* const ALL_LOGS_LABEL;

extern const char* const usageText;

// Fills request for RUN_REPORT; for WRONG_USAGE, problem says what is wrong in a few
// words.
CommandLineResult readCommandLine(int argc, const char* const* argv, ReportRequest* request,
                                  std::string* problem);
