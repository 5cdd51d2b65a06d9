// Giant log lines: from F3 in morvick.exe to its log viewer showing a log of one 50 MB
// line, and one of 200 MB with no line feed at all, against reading the same file with
// ReadFile; and morvick's peak commit charge against that of this process, which only
// reads the file.
// Usage: giant_lines_bench.exe [LABEL=PROGRAM...]   (default: this build's morvick.exe)
// Several programs (an older build, say) are measured side by side in one run.
#include <windows.h>
#include <psapi.h>
#include <string.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"

static const DWORD READ_BLOCK = 1 << 20;
// An old viewer may take minutes on these logs, or never show at all.
static const DWORD SHOW_WAIT_MS = 300000;
static const int RUNS = 3;

struct Memory {
    double now;  // commit charge, bytes
    double peak; // peak commit charge, bytes
};

static Memory memoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return {0, 0};
    return {(double)counters.PagefileUsage, (double)counters.PeakPagefileUsage};
}

// Writes the log in blocks, never holding it whole: one line of the given length,
// followed by a line feed or not.
static bool writeOneLineLog(size_t length, bool lineFeed) {
    HANDLE file = CreateFileA(logPath().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::string block(READ_BLOCK, 'x');
    memcpy(&block[0], "2026-03-01 09:00:00 - Count 1 ", 30);
    bool written = true;
    for (size_t at = 0; written && at < length; at += block.size()) {
        DWORD part = (DWORD)std::min(block.size(), length - at);
        DWORD done = 0;
        written = WriteFile(file, block.data(), part, &done, NULL) && done == part;
        block.assign(READ_BLOCK, (char)('a' + at % 26));
    }
    if (written && lineFeed) {
        DWORD done = 0;
        written = WriteFile(file, "\n", 1, &done, NULL) && done == 1;
    }
    return CloseHandle(file) && written;
}

// The baseline: every byte of the file through ReadFile in 1 MB blocks, as the viewer
// reads it, in this process, which holds nothing big of its own. Seconds, and this
// process's peak commit charge afterwards.
static double timeReadFile(Memory* memory) {
    double start = now();
    HANDLE file = CreateFileA(logPath().c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    std::vector<char> block(READ_BLOCK);
    DWORD got = 0;
    while (ReadFile(file, block.data(), READ_BLOCK, &got, NULL) && got > 0) {
    }
    CloseHandle(file);
    double elapsed = now() - start;
    *memory = memoryOf(GetCurrentProcess());
    return elapsed;
}

static bool showsOneEntry(HWND list) {
    DWORD_PTR count = 0, top = 0;
    return SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, WAIT_MS, &count) &&
           SendMessageTimeoutA(list, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, WAIT_MS, &top) &&
           count == 1 && top == 0;
}

// Seconds from F3 to the viewer showing the log's one entry (-1 if it never did), and
// morvick's commit charge before F3 and at its peak.
static double timeViewer(const std::string& program, Memory* before, Memory* after) {
    Program morvick(program);
    HWND window = morvick.start() ? morvick.waitForWindow("Morvick") : NULL;
    if (window == NULL || !bringToFront(window))
        return -1;
    HANDLE query =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, morvick.processId());
    *before = memoryOf(query);
    double start = now();
    pressKey(VK_F3);
    HWND viewer = NULL;
    bool shown = waitUntil(
        [&] {
            viewer = dialogOf(morvick.processId(), "View Program Log");
            return viewer != NULL || !morvick.running();
        },
        SHOW_WAIT_MS);
    shown = shown && viewer != NULL && showsOneEntry(GetDlgItem(viewer, IDC_LOGLIST));
    double elapsed = now() - start;
    *after = memoryOf(query);
    CloseHandle(query);
    if (shown) {
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
        waitUntil([&] { return !IsWindow(viewer); });
    } else {
        fprintf(stderr, "%s: the viewer did not show the log's one entry within %lu s\n",
                program.c_str(), SHOW_WAIT_MS / 1000);
        TerminateProcess(morvick.handle(), 1);
        morvick.waitForExit();
    }
    morvick.stop(window);
    return shown ? elapsed : -1;
}

struct Subject {
    std::string label;
    std::string program;
};

int main(int argc, char** argv) {
    std::vector<Subject> subjects;
    for (int i = 1; i < argc; i++) {
        const char* equals = strchr(argv[i], '=');
        if (equals == NULL) {
            fprintf(stderr, "usage: giant_lines_bench.exe [LABEL=PROGRAM...]\n");
            return 2;
        }
        subjects.push_back({std::string(argv[i], (size_t)(equals - argv[i])), equals + 1});
    }
    if (subjects.empty())
        subjects.push_back({"", programPath()});

    struct Log {
        const char* name;
        size_t bytes;
        bool lineFeed;
    } logs[] = {{"one 50 MB line", 50u << 20, true}, {"200 MB, no line feed", 200u << 20, false}};
    for (const Log& log : logs) {
        prepareDataFolder(quickPreferences({{LOGGING_ENABLED, "0"},
                                            {COUNT_SOUND_ENABLED, "0"},
                                            {CANCEL_SOUND_ENABLED, "0"},
                                            {RESET_SOUND_ENABLED, "0"}}));
        if (!writeOneLineLog(log.bytes, log.lineFeed)) {
            fprintf(stderr, "giant lines: cannot write the log\n");
            return 1;
        }
        for (const Subject& subject : subjects) {
            std::vector<double> viewerTimes, readTimes, peaks, readerPeaks, growths;
            for (int run = 0; run < RUNS; run++) {
                Memory readerMemory = {}, before = {}, after = {};
                double read = timeReadFile(&readerMemory);
                double viewer = timeViewer(subject.program, &before, &after);
                printf("%s%s%s, run %d: viewer %.3f s, ReadFile %.3f s; morvick commit %.1f MB "
                       "before F3, peak %.1f MB; ReadFile peak %.1f MB\n",
                       subject.label.c_str(), subject.label.empty() ? "" : ", ", log.name, run,
                       viewer, read, before.now / 1048576, after.peak / 1048576,
                       readerMemory.peak / 1048576);
                fflush(stdout);
                if (read < 0)
                    return 1;
                readTimes.push_back(read);
                peaks.push_back(after.peak);
                readerPeaks.push_back(readerMemory.peak);
                growths.push_back(after.peak - before.now);
                // A viewer that never shows is measured once: another run shows no more.
                if (viewer < 0)
                    break;
                viewerTimes.push_back(viewer);
            }
            std::string prefix = subject.label.empty() ? "" : subject.label + ", ";
            std::string figure = prefix + log.name;
            if (viewerTimes.empty())
                printf("figure  %-30s did not show within %lu s\n", (figure + " time").c_str(),
                       SHOW_WAIT_MS / 1000);
            else
                report((figure + " time").c_str(), median(viewerTimes) * 1e3,
                       median(readTimes) * 1e3, "ms", "");
            report((figure + " peak commit").c_str(), median(peaks) / 1048576,
                   median(readerPeaks) / 1048576, "MB", "");
            printf("%s: morvick's commit grew by %.1f MB at its peak\n", figure.c_str(),
                   median(growths) / 1048576);
        }
    }
    removeDataFolder();
    return 0;
}
