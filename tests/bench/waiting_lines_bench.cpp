// Counting while lines wait for a held log against counting into a free one: batches
// of Count commands posted to morvick.exe, taken in turn in the same run, each timed
// until the display shows the new total. While the log is held every count keeps its
// line, tries the file once and fails, and the title shows how many wait.
#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

static const int BATCH = 500;
static const int ROUNDS = 10;

// Posts a batch of counts and times it until the display shows the total.
static double countBatch(Morvick& morvick, int total) {
    std::string target = std::to_string(total);
    double start = now();
    for (int i = 0; i < BATCH; i++)
        PostMessageA(morvick.window, WM_COMMAND, IDC_COUNT, 0);
    bool shown = waitUntil([&] { return morvick.displayText() == target; }, 60000);
    double elapsed = now() - start;
    return shown ? elapsed : -1;
}

int main() {
    prepareDataFolder(quickPreferences({{COUNT_SOUND_ENABLED, "0"}}));
    Morvick morvick;
    if (!morvick.launch()) {
        fprintf(stderr, "waiting lines: morvick did not start\n");
        return 1;
    }
    std::vector<double> free, waiting;
    int total = 0;
    for (int round = 0; round < ROUNDS; round++) {
        double freeTime = countBatch(morvick, total += BATCH);
        double waitingTime = -1;
        {
            HeldFile held(logPath());
            // Every count of the batch fails; its box stays open until the batch is done.
            if (held.held())
                waitingTime = countBatch(morvick, total += BATCH);
            for (HWND box : messageBoxesOf(morvick.processId()))
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            waitUntil([&] { return messageBoxesOf(morvick.processId()).empty(); });
        }
        if (freeTime < 0 || waitingTime < 0) {
            fprintf(stderr, "waiting lines: round %d stopped at %s\n", round,
                    morvick.displayText().c_str());
            return 1;
        }
        free.push_back(freeTime);
        waiting.push_back(waitingTime);
    }
    // The next free count writes every line that waits.
    bool written = countBatch(morvick, total += BATCH) >= 0 &&
                   waitUntil([&] { return (int)logEvents().size() == 1 + total; });
    morvick.close();
    morvick.waitForExit();
    removeDataFolder();
    if (!written) {
        fprintf(stderr, "waiting lines: the log does not hold every count\n");
        return 1;
    }
    printf("waiting lines: %d rounds of %d counts, sound off; median batch %.3f s while lines "
           "wait (0 to %d of them), %.3f s with none\n",
           ROUNDS, BATCH, median(waiting), BATCH, median(free));
    report("count while lines wait", median(waiting) / BATCH * 1e3, median(free) / BATCH * 1e3,
           "ms", "aim <= 1.1");
    return 0;
}
