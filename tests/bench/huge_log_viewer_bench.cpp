// The log viewer on a log of 20,000,000 lines against one of 1,000,000: the time from
// F3 to the newest line in view, and morvick's peak committed memory, in turn in the
// same run. The viewer shows the newest million lines of either.
#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

// Compares the viewer's fill time and peak memory on two logs that are generated once and then
// reused. Each run moves one log to the path morvick reads, starts a new morvick, times the
// viewer, and moves the log back before the other takes its turn. Moving spares rewriting hundreds
// of megabytes per run. A run in which either viewer fails ends the benchmark before any median is
// taken.
static const DWORD FILL_WAIT_MS = 600000;
static const int RUNS = 3;

static bool writeLog(const std::string& path, int lines) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::string block;
    bool written = true;
    for (int i = 1; i <= lines && written; i++) {
        block += "2024-03-05 09:00:15 - Count " + std::to_string(i) + "\n";
        // Lines are gathered into blocks of just over 1 MB to keep the number of fwrite calls low;
        // the test on the last line flushes the remainder. A line has 29 fixed bytes, line feed
        // included, plus its digits, so the larger log comes to 728,888,897 bytes.
        if (block.size() > (1 << 20) || i == lines) {
            written = fwrite(block.data(), 1, block.size(), file) == block.size();
            block.clear();
        }
    }
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, since buffered bytes may reach the disk only here.
    return fclose(file) == 0 && written;
}

// Seconds from F3 to the viewer showing the newest of its entries, and the peak memory.
static double timeViewer(int entries, double* peak) {
    Morvick morvick;
    if (!morvick.launch())
        return -1;
    double start = now();
    pressKey(VK_F3);
    HWND viewer = waitForDialog(morvick.processId(), "View Program Log", FILL_WAIT_MS);
    HWND list = viewer != NULL ? GetDlgItem(viewer, IDC_LOGLIST) : NULL;
    DWORD_PTR count = 0;
    // The list belongs to another process, so the count comes back only when the viewer's thread
    // handles messages. With no list, count stays 0 and the run fails.
    bool shown = list != NULL &&
                 SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, FILL_WAIT_MS, &count) &&
                 (int)count == entries;
    // Taken before the memory reading and the closing steps, so neither is counted.
    double elapsed = now() - start;
    *peak = privateBytes(morvick.processHandle(), true);
    if (viewer != NULL) {
        // Posted, not sent, so this does not block on the dialog closing; the wait below lets it
        // go before the main window is closed.
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
        waitUntil([&] { return !IsWindow(viewer); });
    }
    morvick.close();
    morvick.waitForExit();
    if (!shown)
        fprintf(stderr, "huge log viewer: %d entries wanted, %d shown\n", entries, (int)count);
    return shown ? elapsed : -1;
}

int main() {
    prepareDataFolder(quickPreferences({{LOGGING_ENABLED, "0"}, {COUNT_SOUND_ENABLED, "0"}}));
    std::string million = dataFolder() + "\\million.txt";
    std::string twenty = dataFolder() + "\\twenty-million.txt";
    if (!writeLog(million, 1000000) || !writeLog(twenty, 20000000)) {
        fprintf(stderr, "huge log viewer: the logs could not be written\n");
        return 1;
    }
    std::vector<double> millionTimes, twentyTimes, millionPeaks, twentyPeaks;
    for (int run = 0; run < RUNS; run++) {
        double peak = 0;
        MoveFileA(million.c_str(), logPath().c_str());
        double time = timeViewer(1000000, &peak);
        // The log path must be free again before the other log moves in, as MoveFileA does not
        // replace an existing file.
        MoveFileA(logPath().c_str(), million.c_str());
        millionTimes.push_back(time);
        millionPeaks.push_back(peak);
        MoveFileA(twenty.c_str(), logPath().c_str());
        // One entry more than for the smaller log: exactly 1,000,000 would count as a failure
        // here.
        time = timeViewer(1000001, &peak);
        MoveFileA(logPath().c_str(), twenty.c_str());
        twentyTimes.push_back(time);
        twentyPeaks.push_back(peak);
        if (millionTimes.back() < 0 || twentyTimes.back() < 0)
            return 1;
    }
    removeDataFolder();
    printf("huge log viewer: %d runs in turn; 20,000,000 lines %.2f s, peak %.0f MB; "
           "1,000,000 lines %.2f s, peak %.0f MB\n",
           RUNS, median(twentyTimes), median(twentyPeaks) / (1 << 20), median(millionTimes),
           median(millionPeaks) / (1 << 20));
    report("viewer, 20 M lines / 1 M", median(twentyTimes), median(millionTimes), "s",
           "aim about 1");
    report("viewer peak memory, 20 M / 1 M", median(twentyPeaks) / (1 << 20),
           median(millionPeaks) / (1 << 20), "MB", "aim about 1");
    return 0;
}
