// Figure 4: from CreateProcess to the main window painted and idle, morvick.exe (no
// startup screen) against the same-look floor, which shows the same screen and does
// nothing else, and against the minimal window program; the three take turns, each
// round starting with the next of them. Given a DPI as its argument, all three start on
// a screen of that scale.
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"

static const int ROUNDS = 41;

struct Contender {
    std::string path;
    const char* windowClass;
    std::vector<double> times;
};

// Seconds to start the program and see its window; negative on a failure.
static double timeStart(const Contender& contender) {
    Program program(contender.path);
    double start = now();
    HWND window = program.start() ? program.waitForWindow(contender.windowClass) : NULL;
    double elapsed = now() - start;
    program.stop(window);
    if (window == NULL)
        fprintf(stderr, "%s did not show its window\n", contender.path.c_str());
    return window != NULL ? elapsed : -1;
}

int main(int argc, char** argv) {
    const int dpi = argc > 1 ? atoi(argv[1]) : 96;
    ScreenDpi scale(dpi);
    prepareDataFolder(quickPreferences());
    Contender contenders[] = {
        {programPath(), "Morvick", {}},
        {benchProgramPath("same_look_floor.exe"), "SameLookFloor", {}},
        {benchProgramPath("minimal_window.exe"), "MinimalWindow", {}},
    };
    const int count = sizeof contenders / sizeof contenders[0];
    // Round 0 warms the file cache and Wine's loaded libraries and is not counted.
    for (int round = 0; round <= ROUNDS; round++) {
        for (int turn = 0; turn < count; turn++) {
            Contender& contender = contenders[(round + turn) % count];
            double elapsed = timeStart(contender);
            if (elapsed < 0)
                return 1;
            if (round > 0)
                contender.times.push_back(elapsed);
        }
    }
    double morvick = median(contenders[0].times) * 1e3;
    double floor = median(contenders[1].times) * 1e3;
    double minimal = median(contenders[2].times) * 1e3;
    printf("startup at %d DPI: %d rounds of the three in turn; medians: morvick %.1f ms, "
           "same-look floor %.1f ms, minimal window %.1f ms\n",
           dpi, ROUNDS, morvick, floor, minimal);
    // The load of a shared machine drifts; within a round the three meet the same load.
    std::vector<double> roundRatios;
    for (int round = 0; round < ROUNDS; round++)
        roundRatios.push_back(contenders[0].times[round] / contenders[1].times[round]);
    auto fastest = [](const Contender& c) {
        return *std::min_element(c.times.begin(), c.times.end()) * 1e3;
    };
    printf("startup: the median of the rounds' own ratios to the floor is %.3f; the fastest "
           "starts: morvick %.1f ms, floor %.1f ms, minimal window %.1f ms\n",
           median(roundRatios), fastest(contenders[0]), fastest(contenders[1]),
           fastest(contenders[2]));
    const std::string at = dpi == 96 ? "" : " at " + std::to_string(dpi) + " DPI";
    report(("start-up / same-look floor" + at).c_str(), morvick, floor, "ms", "aim <= 1.05");
    report(("start-up / minimal window" + at).c_str(), morvick, minimal, "ms", "");
    return 0;
}
