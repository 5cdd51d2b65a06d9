// Figure 7: from F3 in morvick.exe to its log viewer showing the newest of N log lines,
// against filling a bare list box of the same style with the same strings in memory;
// and morvick's private memory growth while the viewer is open, per byte of log.
#include <string.h>

#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

static const DWORD FILL_WAIT_MS = 120000;
// The viewer's list: child, visible, border, scroll bar, tab stop, notify, strings.
static const DWORD LIST_STYLE = 0x50B10041;

static bool showsNewest(HWND list, int lines) {
    DWORD_PTR count = 0, top = 0, itemHeight = 0;
    if (!SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, FILL_WAIT_MS, &count) ||
        !SendMessageTimeoutA(list, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, WAIT_MS, &top) ||
        !SendMessageTimeoutA(list, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, WAIT_MS, &itemHeight))
        return false;
    RECT client;
    GetClientRect(list, &client);
    int rows = itemHeight > 0 ? (client.bottom - client.top) / (int)itemHeight : 0;
    return (int)count == lines && (int)top + rows >= (int)count;
}

// Seconds to fill a list box of the viewer's style in a window of our own, and the
// memory the filled list took.
static double timeBareList(const std::vector<std::string>& lines, size_t bytes, double* growth) {
    double before = privateBytes(GetCurrentProcess());
    HWND window = CreateWindowExA(0, "static", "bare list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 480, NULL, NULL, NULL, NULL);
    HWND list =
        CreateWindowExA(0, "listbox", "", LIST_STYLE, 15, 28, 262, 410, window, NULL, NULL, NULL);
    UpdateWindow(window);
    double start = now();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_INITSTORAGE, lines.size(), bytes);
    for (const std::string& line : lines)
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)line.c_str());
    SendMessageA(list, LB_SETTOPINDEX, lines.size() - 1, 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, NULL, TRUE);
    UpdateWindow(list);
    double elapsed = now() - start;
    *growth = privateBytes(GetCurrentProcess()) - before;
    bool filled = showsNewest(list, (int)lines.size());
    DestroyWindow(window);
    return filled ? elapsed : -1;
}

// Seconds from F3 to the viewer showing its newest line, and the memory it took.
static double timeViewer(int lines, double* growth) {
    Morvick morvick;
    if (!morvick.launch())
        return -1;
    DWORD processId = morvick.processId();
    double before = privateBytes(morvick.processHandle());
    double start = now();
    pressKey(VK_F3);
    HWND viewer = waitForDialog(processId, "View Program Log", FILL_WAIT_MS);
    bool shown = viewer != NULL && showsNewest(GetDlgItem(viewer, IDC_LOGLIST), lines);
    double elapsed = now() - start;
    *growth = privateBytes(morvick.processHandle()) - before;
    if (shown) {
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
        waitUntil([&] { return !IsWindow(viewer); });
    }
    morvick.close();
    morvick.waitForExit();
    return shown ? elapsed : -1;
}

int main() {
    for (int lines : {10000, 100000, 1000000}) {
        prepareDataFolder(quickPreferences({{LOGGING_ENABLED, "0"}, {COUNT_SOUND_ENABLED, "0"}}));
        std::vector<std::string> strings;
        std::string log;
        for (int i = 1; i <= lines; i++) {
            strings.push_back("2024-03-05 09:00:15 - Count " + std::to_string(i));
            log += strings.back() + "\n";
        }
        writeWholeFile(logPath(), log);

        std::vector<double> viewerTimes, bareTimes, growths, bareGrowths;
        // Small logs take little time and vary more: more runs for them.
        int runs = lines < 1000000 ? 5 : 3;
        for (int run = 0; run < runs; run++) {
            double growth = 0, bareGrowth = 0;
            double bare = timeBareList(strings, log.size(), &bareGrowth);
            double viewer = timeViewer(lines, &growth);
            if (bare < 0 || viewer < 0) {
                fprintf(stderr, "log viewer: run %d of %d lines failed\n", run, lines);
                return 1;
            }
            bareTimes.push_back(bare);
            viewerTimes.push_back(viewer);
            growths.push_back(growth);
            bareGrowths.push_back(bareGrowth);
        }
        // Freed heap stays committed, so only this process's first fill shows its cost.
        double bareGrowth = *std::max_element(bareGrowths.begin(), bareGrowths.end());
        printf("log viewer, %d lines: a bare list box took %.2f bytes per byte of log\n", lines,
               bareGrowth / (double)log.size());
        char figure[64];
        snprintf(figure, sizeof figure, "log viewer, %d lines", lines);
        report(figure, median(viewerTimes) * 1e3, median(bareTimes) * 1e3, "ms", "");
        snprintf(figure, sizeof figure, "viewer memory / log, %d lines", lines);
        report(figure, median(growths) / 1024, (double)log.size() / 1024, "KB", "aim <= 2");
    }
    removeDataFolder();
    return 0;
}
