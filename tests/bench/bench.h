// Timing, medians, memory and the one-line report that every benchmark prints per
// figure.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

// Seconds on the performance counter.
inline double now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return (double)counter.QuadPart / (double)frequency.QuadPart;
}

inline double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// A program built beside the running benchmark.
inline std::string benchProgramPath(const char* name) {
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, sizeof path);
    std::string self = path;
    return self.substr(0, self.find_last_of('\\') + 1) + name;
}

// A process's committed private memory in bytes, now or at its peak: under Wine the
// commit charge is real, while PrivateUsage always reads 0.
inline double privateBytes(HANDLE process, bool peak = false) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return 0;
    return (double)(peak ? counters.PeakPagefileUsage : counters.PagefileUsage);
}

// One figure: the subject, its baseline from the same run, and their ratio. The
// script gathers these lines into its summary by their "figure" prefix.
inline void report(const char* figure, double value, double baseline, const char* unit,
                   const char* aim) {
    printf("figure  %-30s %12.5g %-5s baseline %12.5g %-5s ratio %8.3f  %s\n", figure, value, unit,
           baseline, unit, baseline != 0 ? value / baseline : 0.0, aim);
    fflush(stdout);
}
