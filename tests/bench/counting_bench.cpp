// Figures 5 and 6: 10,000 Up key presses into morvick.exe (logging and sound on) against
// the count baseline, which shows the same screen and does the least a count must do,
// driven the same way and in turn; then how much memory and how many GDI objects
// morvick holds after those counts and 100 font and colour commands, against the
// baseline's own growth over its 10,000 cues.
#include <string.h>

#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/gdi_objects.h"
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
        fprintf(stderr, "counting stopped at %s of %d (the program writing %s)\n",
                windowText(counted.display).c_str(), total, counted.file.c_str());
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

// What a process holds at one moment.
struct Holding {
    double bytes;
    GdiObjects gdi;
};

// Taken once the process's GDI objects have stayed the same for half a second: windows
// that have just closed give back their drawing objects a moment later.
static Holding holding(HANDLE process) {
    GdiObjects objects = gdiObjectsOf(process);
    DWORD steadySince = GetTickCount();
    waitUntil([&] {
        GdiObjects now = gdiObjectsOf(process);
        if (now.all != objects.all || now.fontsAndBrushes != objects.fontsAndBrushes) {
            objects = now;
            steadySince = GetTickCount();
        }
        return GetTickCount() - steadySince >= 500;
    });
    return {privateBytes(process), objects};
}

int main() {
    bool gdiReadable = gdiObjectsReadable();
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
    Holding afterStart = holding(morvick.processHandle());
    Holding baselineAfterStart = holding(baselineProgram.handle());

    // Both programs run side by side and take the batches in turn.
    bool counted = true;
    for (int total = BATCH; counted && total <= COUNTS; total += BATCH)
        counted = countBatch(subject, total) && countBatch(baseline, total);
    Holding afterCounts = holding(morvick.processHandle());
    Holding baselineAfterCounts = holding(baselineProgram.handle());
    // The first of each chooser loads what every later one reuses: the common dialogs'
    // library, its templates and fonts, once per run.
    bool used = counted && runAppearanceCommands(morvick, 0, 3);
    Holding afterFirstChoosers = holding(morvick.processHandle());
    used = used && runAppearanceCommands(morvick, 3, APPEARANCE_COMMANDS);
    Holding afterUse = holding(morvick.processHandle());
    morvick.close();
    morvick.waitForExit();
    baselineProgram.stop(baseline.window);
    if (!used)
        return 1;

    printf("counting: %d key presses in batches of %d, taken in turn; median batch %.3f s, "
           "baseline %.3f s\n",
           COUNTS, BATCH, median(subject.batchTimes), median(baseline.batchTimes));
    report("10,000 counts", sum(subject.batchTimes), sum(baseline.batchTimes), "s", "aim <= 1.05");

    const double KB = 1024;
    double countGrowth = afterCounts.bytes - afterStart.bytes;
    double commandGrowth = afterUse.bytes - afterFirstChoosers.bytes;
    double baselineGrowth = baselineAfterCounts.bytes - baselineAfterStart.bytes;
    printf("memory: %.0f KB after start, %.0f KB after %d counts (%+.0f KB), %.0f KB after the "
           "first 3 choosers (%+.0f KB, once per run), %.0f KB after all %d commands (%+.0f KB "
           "over the last %d)\n",
           afterStart.bytes / KB, afterCounts.bytes / KB, COUNTS, countGrowth / KB,
           afterFirstChoosers.bytes / KB, (afterFirstChoosers.bytes - afterCounts.bytes) / KB,
           afterUse.bytes / KB, APPEARANCE_COMMANDS, commandGrowth / KB, APPEARANCE_COMMANDS - 3);
    printf("memory: the count baseline grew %+.0f KB over its %d cues (%.0f KB to %.0f KB)\n",
           baselineGrowth / KB, COUNTS, baselineAfterStart.bytes / KB,
           baselineAfterCounts.bytes / KB);
    printf("memory: morvick's counts alone grew %.3f times the baseline's cues\n",
           baselineGrowth != 0 ? countGrowth / baselineGrowth : 0.0);
    report("memory growth / baseline's", (countGrowth + commandGrowth) / KB, baselineGrowth / KB,
           "KB", "aim <= 1.0");

    if (!gdiReadable) {
        printf("GDI objects: this system's handle table cannot be read; not measured\n");
    } else {
        printf("GDI objects of morvick (fonts and brushes / all): %d / %d after start, %d / %d "
               "after the counts, %d / %d after the first 3 choosers, %d / %d after all %d "
               "commands; the baseline: %d / %d, then %d / %d\n",
               afterStart.gdi.fontsAndBrushes, afterStart.gdi.all, afterCounts.gdi.fontsAndBrushes,
               afterCounts.gdi.all, afterFirstChoosers.gdi.fontsAndBrushes,
               afterFirstChoosers.gdi.all, afterUse.gdi.fontsAndBrushes, afterUse.gdi.all,
               APPEARANCE_COMMANDS, baselineAfterStart.gdi.fontsAndBrushes,
               baselineAfterStart.gdi.all, baselineAfterCounts.gdi.fontsAndBrushes,
               baselineAfterCounts.gdi.all);
        report("GDI objects after the counts", afterCounts.gdi.all, afterStart.gdi.all, "",
               "aim 1.0 (none left over)");
        // The device contexts that the system caches for drawn windows vary by a few from
        // one moment to the next; the program's own objects are fonts and brushes, and a
        // leak of its display font or background brush would leave at least one for every
        // font or background colour command.
        printf("GDI objects: the %d commands after the first 3 left %+d fonts and brushes; a "
               "leak of the display font or brush would leave %d or more\n",
               APPEARANCE_COMMANDS - 3,
               afterUse.gdi.fontsAndBrushes - afterFirstChoosers.gdi.fontsAndBrushes,
               (APPEARANCE_COMMANDS - 3) / 3);
        report("fonts+brushes after commands", afterUse.gdi.fontsAndBrushes,
               afterFirstChoosers.gdi.fontsAndBrushes, "", "aim 1.0 (none left over)");
    }
    removeDataFolder();
    return 0;
}
