// Figures 5 and 6: 10,000 Up key presses into morvick.exe (logging and sound on) against
// the count baseline program driven the same way; then morvick's private memory after
// those counts and 100 font and colour commands, against its memory after start.
#include <string.h>

#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

static const int COUNTS = 10000;
static const int BATCH = 500;
static const int APPEARANCE_COMMANDS = 100;

static int countLines(const std::string& path, const char* marker) {
    std::string text = readWholeFile(path);
    int lines = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        lines++;
    return lines;
}

// A program being counted into, and the seconds its batches took so far.
struct Counted {
    HWND window = NULL;
    HWND display = NULL;
    std::string file;
    std::vector<double> batchTimes;
};

// One batch of key presses, timed from the first press until the display shows the
// new total; after the last batch, until the file holds every count line too.
static bool countBatch(Counted& counted, int total) {
    if (!bringToFront(counted.window))
        return false;
    std::string target = std::to_string(total);
    double start = now();
    pressKey(VK_UP, {}, BATCH);
    bool shown = waitUntil([&] { return windowText(counted.display) == target; });
    if (shown && total == COUNTS)
        shown = waitUntil([&] { return countLines(counted.file, " - Count ") == COUNTS; });
    counted.batchTimes.push_back(now() - start);
    if (!shown)
        fprintf(stderr, "counting stopped at %s of %d\n", windowText(counted.display).c_str(),
                total);
    return shown;
}

static double sum(const std::vector<double>& values) {
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}

// The program's chooser, once it is open: any dialog of the process but a message box.
static HWND chooserOf(DWORD processId) {
    for (HWND dialog : windowsOf(processId, "#32770"))
        if (GetDlgItem(dialog, MESSAGE_BOX_TEXT) == NULL)
            return dialog;
    return NULL;
}

// Font, text colour and background colour in turn, commands first to last - 1; every
// fifth is confirmed.
static bool runAppearanceCommands(Morvick& morvick, int first, int last) {
    DWORD processId = morvick.processId();
    for (int i = first; i < last; i++) {
        PostMessageA(morvick.window, WM_COMMAND, IDM_FONT + i % 3, 0);
        HWND chooser = NULL;
        if (!waitUntil([&] { return (chooser = chooserOf(processId)) != NULL; })) {
            fprintf(stderr, "command %d opened no chooser\n", IDM_FONT + i % 3);
            return false;
        }
        PostMessageA(chooser, WM_COMMAND, i % 5 == 4 ? IDOK : IDCANCEL, 0);
        if (!waitUntil([&] { return !IsWindow(chooser); }) || !roundTrip(morvick.window))
            return false;
    }
    return true;
}

int main() {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    Program baselineProgram(benchProgramPath("count_baseline.exe"));
    Counted subject, baseline;
    subject.file = logPath();
    baseline.file = dataFolder() + "\\baseline.txt";
    if (!morvick.launch() || !baselineProgram.start("", baseline.file) ||
        (baseline.window = baselineProgram.waitForWindow("CountBaseline")) == NULL) {
        fprintf(stderr, "counting: a program did not start\n");
        return 1;
    }
    subject.window = morvick.window;
    subject.display = morvick.display;
    baseline.display = FindWindowExA(baseline.window, NULL, "Edit", NULL);
    HANDLE query = morvick.processHandle();
    HANDLE baselineQuery = baselineProgram.handle();
    double afterStart = privateBytes(query);
    double baselineAfterStart = privateBytes(baselineQuery);

    // Both programs run side by side and take the batches in turn.
    bool counted = true;
    for (int total = BATCH; counted && total <= COUNTS; total += BATCH)
        counted = countBatch(subject, total) && countBatch(baseline, total);
    double afterCounts = privateBytes(query);
    double baselineAfterCounts = privateBytes(baselineQuery);
    // The first of each chooser loads what every later one reuses.
    bool used = counted && runAppearanceCommands(morvick, 0, 3);
    double afterFirstChoosers = privateBytes(query);
    used = used && runAppearanceCommands(morvick, 3, APPEARANCE_COMMANDS);
    double afterUse = privateBytes(query);
    morvick.close();
    morvick.waitForExit();
    baselineProgram.stop(baseline.window);
    if (!used)
        return 1;

    printf("counting: %d key presses in batches of %d, taken in turn; median batch %.3f s, "
           "baseline %.3f s\n",
           COUNTS, BATCH, median(subject.batchTimes), median(baseline.batchTimes));
    report("10,000 counts", sum(subject.batchTimes), sum(baseline.batchTimes), "s", "aim <= 1.2");
    printf("memory: %.0f KB after start, %.0f KB after %d counts, %.0f KB after the first "
           "3 choosers, %.0f KB after all %d (growth over the last %d: %+.0f KB)\n",
           afterStart / 1024, afterCounts / 1024, COUNTS, afterFirstChoosers / 1024,
           afterUse / 1024, APPEARANCE_COMMANDS, APPEARANCE_COMMANDS - 3,
           (afterUse - afterFirstChoosers) / 1024);
    printf("memory: the count baseline grew %+.0f KB over the same counts (%.0f KB to %.0f KB)\n",
           (baselineAfterCounts - baselineAfterStart) / 1024, baselineAfterStart / 1024,
           baselineAfterCounts / 1024);
    report("private memory after use", afterUse / 1024, afterStart / 1024, "KB", "aim 1.0");
    removeDataFolder();
    return 0;
}
