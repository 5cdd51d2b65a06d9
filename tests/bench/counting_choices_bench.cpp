// Figures 9 and 10: start-up with Continue the count after a restart on and a 1 GB log,
// against the same start with an empty log, in turn; and counting with an alert limit
// set (crossed halfway) against counting without one, in turn, a fresh run each round.
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

static const int START_ROUNDS = 21;
static const int COUNT_ROUNDS = 6;
static const int COUNTS = 2000;
static const int BATCH = 500;
static const long long BIG_LOG_BYTES = 1LL << 30;

// A 1 GB log made fast: a sparse file of zero bytes (no line the program writes, so
// passed over like padding), then a session whose last Count the start continues from.
static bool makeBigLog(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    size.QuadPart = BIG_LOG_BYTES;
    const char tail[] = "\n2026-03-05 09:00:02 - Session Start\n2026-03-05 09:00:15 - Count 41\n"
                        "2026-03-05 09:00:16 - Count 42\n2026-03-05 17:30:00 - Session End\n";
    DWORD written = 0;
    bool made = SetFilePointerEx(file, size, NULL, FILE_BEGIN) &&
                WriteFile(file, tail, sizeof tail - 1, &written, NULL) &&
                written == sizeof tail - 1;
    CloseHandle(file);
    return made;
}

// Seconds from CreateProcess to the main window showing the count; negative on a failure.
static double timeStart(const char* expected) {
    Program program;
    double start = now();
    HWND window = program.start() ? program.waitForWindow("Morvick") : NULL;
    double elapsed = now() - start;
    std::string shown = window ? windowText(FindWindowExA(window, NULL, "Edit", NULL)) : "";
    if (window == NULL || shown != expected) {
        fprintf(stderr, "start-up: window %p shows \"%s\", not %s\n", (void*)window, shown.c_str(),
                expected);
        elapsed = -1;
    }
    program.stop(window);
    return elapsed;
}

static bool measureStartUp() {
    prepareDataFolder(quickPreferences({{CONTINUE_AFTER_RESTART, "1"}}));
    std::string bigLog = dataFolder() + "\\big-log.txt";
    if (!makeBigLog(bigLog)) {
        fprintf(stderr, "start-up: cannot make the 1 GB log\n");
        return false;
    }
    std::vector<double> big, empty, ratios;
    bool measured = true;
    // Round 0 warms the caches and is not counted.
    for (int round = 0; measured && round <= START_ROUNDS; round++) {
        double times[2] = {0, 0};
        for (int turn = 0; measured && turn < 2; turn++) {
            bool withBigLog = (round + turn) % 2 == 0;
            if (withBigLog)
                measured =
                    MoveFileExA(bigLog.c_str(), logPath().c_str(), MOVEFILE_REPLACE_EXISTING);
            else
                writeWholeFile(logPath(), "");
            double elapsed = measured ? timeStart(withBigLog ? "42" : "0") : -1;
            if (withBigLog)
                measured = MoveFileExA(logPath().c_str(), bigLog.c_str(), 0) && measured;
            measured = measured && elapsed >= 0;
            times[withBigLog ? 0 : 1] = elapsed;
        }
        if (measured && round > 0) {
            big.push_back(times[0]);
            empty.push_back(times[1]);
            ratios.push_back(times[0] / times[1]);
        }
    }
    DeleteFileA(bigLog.c_str());
    if (!measured)
        return false;
    printf("start-up with Continue on: %d rounds in turn; medians: 1 GB log %.1f ms, empty log "
           "%.1f ms; the median of the rounds' own ratios %.3f\n",
           START_ROUNDS, median(big) * 1e3, median(empty) * 1e3, median(ratios));
    report("start-up 1 GB log / empty log", median(big) * 1e3, median(empty) * 1e3, "ms",
           "aim <= 1.05");
    return true;
}

// One run of COUNTS Up presses in batches; the seconds of each batch, or empty on a failure.
static std::vector<double> timeCounts(const std::string& alertAt) {
    prepareDataFolder(quickPreferences({{ALERT_AT, alertAt}}));
    Morvick morvick;
    std::vector<double> batches;
    if (!morvick.launch())
        return batches;
    for (int total = BATCH; total <= COUNTS; total += BATCH) {
        std::string target = std::to_string(total);
        double start = now();
        pressKey(VK_UP, {}, BATCH);
        if (!waitUntil([&] { return morvick.displayText() == target; })) {
            fprintf(stderr, "counting stopped at %s of %d\n", morvick.displayText().c_str(), total);
            return {};
        }
        batches.push_back(now() - start);
    }
    morvick.close();
    morvick.waitForExit();
    return batches;
}

static bool measureCounting() {
    std::vector<double> limited, unlimited, ratios;
    const std::string limit = std::to_string(COUNTS / 2);
    for (int round = 0; round < COUNT_ROUNDS; round++) {
        std::vector<double> times[2];
        for (int turn = 0; turn < 2; turn++) {
            bool withLimit = (round + turn) % 2 == 0;
            times[withLimit ? 0 : 1] = timeCounts(withLimit ? limit : "0");
            if (times[withLimit ? 0 : 1].empty())
                return false;
        }
        double sums[2] = {0, 0};
        for (int i = 0; i < 2; i++)
            for (double batch : times[i])
                sums[i] += batch;
        limited.push_back(sums[0]);
        unlimited.push_back(sums[1]);
        ratios.push_back(sums[0] / sums[1]);
    }
    printf("counting: %d rounds of %d counts each way in turn (limit %s, crossed halfway); "
           "medians %.3f s with the limit, %.3f s without; the median of the rounds' own "
           "ratios %.3f\n",
           COUNT_ROUNDS, COUNTS, limit.c_str(), median(limited), median(unlimited), median(ratios));
    report("counts with a limit / without", median(limited), median(unlimited), "s", "aim <= 1.02");
    return true;
}

int main() {
    bool measured = measureStartUp() && measureCounting();
    removeDataFolder();
    return measured ? 0 : 1;
}
