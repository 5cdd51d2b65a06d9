// morvick-report: turns Morvick's program logs into totals per hour and per day.
#include <string>
#include <vector>

#include "report/report.h"
#include "report/system.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = commandLineArguments(argc, argv);
    std::vector<const char*> pointers = {"morvick-report"};
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return runReportCommand((int)pointers.size(), pointers.data());
}
