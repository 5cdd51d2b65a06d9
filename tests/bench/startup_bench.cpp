// Figure 4: from CreateProcess to the main window painted and idle, morvick.exe (no
// startup screen) against the minimal window program, alternated.
#include "tests/bench/bench.h"
#include "tests/bench/bench_driver.h"

static const int RUNS = 15;

// Seconds to start the program and see its window; negative on a failure.
static double timeStart(const std::string& path, const char* windowClass) {
    Program program;
    double start = now();
    bool shown = startProgram(program, path, windowClass);
    double elapsed = now() - start;
    stopProgram(program);
    return shown ? elapsed : -1;
}

int main() {
    prepareMorvickFolder(true, true);
    std::string minimal = benchProgramPath("minimal_window.exe");
    std::vector<double> morvickTimes, minimalTimes;
    for (int run = 0; run < RUNS; run++) {
        double subject = timeStart(morvickPath(), "Morvick");
        double baseline = timeStart(minimal, "MinimalWindow");
        if (subject < 0 || baseline < 0)
            return 1;
        morvickTimes.push_back(subject);
        minimalTimes.push_back(baseline);
    }
    printf("startup: %d runs each, alternated\n", RUNS);
    report("start-up to painted window", median(morvickTimes) * 1e3, median(minimalTimes) * 1e3,
           "ms", "aim <= 1.3");
    return 0;
}
