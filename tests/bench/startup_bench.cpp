// Figure 4: from CreateProcess to the main window painted and idle, morvick.exe (no
// startup screen) against the minimal window program, alternated.
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"

static const int RUNS = 15;

// Seconds to start the program and see its window; negative on a failure.
static double timeStart(const std::string& path, const char* windowClass) {
    Program program(path);
    double start = now();
    HWND window = program.start() ? program.waitForWindow(windowClass) : NULL;
    double elapsed = now() - start;
    program.stop(window);
    if (window == NULL)
        fprintf(stderr, "%s did not show its window\n", path.c_str());
    return window != NULL ? elapsed : -1;
}

int main() {
    prepareDataFolder(quickPreferences());
    std::string minimal = benchProgramPath("minimal_window.exe");
    std::vector<double> morvickTimes, minimalTimes;
    for (int run = 0; run < RUNS; run++) {
        double subject = timeStart(programPath(), "Morvick");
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
