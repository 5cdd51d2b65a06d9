// The whole run of morvick-report, from its command line to its exit code.
#pragma once

enum {
    EXIT_REPORT_WRITTEN = 0, // even when some lines could not be read
    EXIT_CANNOT_READ_OR_WRITE = 1,
    EXIT_WRONG_USAGE = 2,
};

int runReportCommand(int argc, const char* const* argv);
