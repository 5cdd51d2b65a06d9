// Process, window and input helpers shared by the benchmarks that drive programs.
#include "tests/bench/bench_driver.h"

#include <psapi.h>
#include <stdio.h>
#include <string.h>

#include "prefs/preferences.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

std::string morvickPath() {
    // The build tree's Linux path, through Wine's drive Z:.
    std::string path = "Z:" MORVICK_EXE;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The cut falls just after the last backslash: C:\out\bench.exe and "count_baseline.exe" give
// C:\out\count_baseline.exe. With no backslash, npos + 1 wraps to 0 and the bare name is returned.
std::string benchProgramPath(const char* name) {
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, sizeof path);
    std::string self = path;
    return self.substr(0, self.find_last_of('\\') + 1) + name;
}

// The condition is tested before the clock, so it gets at least one try even with 0 milliseconds.
// The unsigned subtraction stays right when the tick count wraps past zero.
bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(1);
    }
    return true;
}

HWND windowOf(DWORD processId, const char* windowClass, const char* caption) {
    for (HWND window : windowsOf(processId, windowClass))
        if (caption == NULL || windowText(window) == caption)
            return window;
    return NULL;
}

HWND childOfClass(HWND parent, const char* windowClass) {
    return FindWindowExA(parent, NULL, windowClass, NULL);
}

// WM_NULL asks nothing of the window, so a reply shows just that its thread is taking messages; a
// timeout gives false.
bool roundTrip(HWND window, DWORD milliseconds) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
}

bool startProgram(Program& program, const std::string& path, const char* windowClass,
                  const std::string& arguments) {
    // The quotes keep a path with spaces together, since CreateProcessA gets no separate
    // application name and must find the program in this string.
    std::string command = "\"" + path + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Clears old handles first, so that after a failed start stopProgram finds a null process and
    // returns at once.
    program = Program();
    if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                        &program.process))
        return false;
    DWORD processId = program.process.dwProcessId;
    // UpdateWindow paints before the message loop, so once the program is idle and
    // answers a message its first paint is done.
    bool shown =
        WaitForInputIdle(program.process.hProcess, WAIT_MS) == 0 &&
        waitUntil([&] { return (program.window = windowOf(processId, windowClass)) != NULL; }) &&
        roundTrip(program.window);
    if (!shown) {
        fprintf(stderr, "%s did not show its window\n", path.c_str());
        // If no window was found, no WM_CLOSE can be posted, so this may wait the full WAIT_MS
        // before it ends the process.
        stopProgram(program);
    }
    return shown;
}

void stopProgram(Program& program) {
    if (program.process.hProcess == NULL)
        return;
    // Posted, not sent, so a program that hangs cannot block the benchmark here; the bounded wait
    // below decides.
    if (program.window != NULL)
        PostMessageA(program.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(program.process.hProcess, WAIT_MS) != WAIT_OBJECT_0) {
        fprintf(stderr, "a program did not close; ending it\n");
        TerminateProcess(program.process.hProcess, 1);
        // TerminateProcess returns before the process is gone.
        WaitForSingleObject(program.process.hProcess, WAIT_MS);
    }
    CloseHandle(program.process.hProcess);
    CloseHandle(program.process.hThread);
    program = Program();
}

bool bringToFront(HWND window) {
    SetForegroundWindow(window);
    // Windows may refuse the request, so the foreground window itself is polled.
    return waitUntil([&] { return GetForegroundWindow() == window; });
}

// Input goes to whichever window has the focus, so call bringToFront first. Three presses make six
// events, down and up alternating.
void pressKey(WORD key, int times) {
    std::vector<INPUT> inputs;
    for (int i = 0; i < times; i++) {
        inputs.push_back(keyInput(key, false));
        inputs.push_back(keyInput(key, true));
    }
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

double privateBytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return 0;
    return (double)counters.PagefileUsage;
}

void prepareMorvickFolder(bool logging, bool sound) {
    // Starting from an empty folder keeps an earlier run's log out of the figures.
    removeDataFolder();
    CreateDirectoryA(dataFolder().c_str(), NULL);
    Preferences settings;
    setDefaultsIn(&settings);
    settings.showStartupScreen = 0;
    settings.loggingEnabled = logging ? 1 : 0;
    settings.countSoundEnabled = sound ? 1 : 0;
    FILE* file = fopen((dataFolder() + "\\morvick.cfg").c_str(), "wb");
    writePreferences(file, settings);
    fclose(file);
}

std::string morvickLogPath() {
    return dataFolder() + "\\morvicklog.txt";
}
