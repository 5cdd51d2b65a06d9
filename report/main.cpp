// morvick-report: turns Morvick's program logs into totals per hour and per day.
#include "report/report.h"

int main(int argc, char** argv) {
    return runReportCommand(argc, argv);
}
