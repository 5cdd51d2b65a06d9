// Starting, driving and reading the programs that the benchmarks measure from outside:
// real key presses through the input queue, window reads by message, bounded waits.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Every wait for another program is bounded by this.
const DWORD WAIT_MS = 20000;

// A program started by a benchmark, with its visible top-level window.
struct Program {
    PROCESS_INFORMATION process = {};
    HWND window = NULL;
};

// morvick.exe, and a program built beside the running benchmark.
std::string morvickPath();
std::string benchProgramPath(const char* name);

// Starts a program and returns once its window of the given class is shown and the
// program is idle; false (with the process ended) on a failure or timeout.
bool startProgram(Program& program, const std::string& path, const char* windowClass,
                  const std::string& arguments = "");
// Closes the window as its close box does and waits for the process to end.
void stopProgram(Program& program);

bool bringToFront(HWND window);
// True once the program has handled everything sent to it before this call.
bool roundTrip(HWND window, DWORD milliseconds = WAIT_MS);

// Polls until the condition holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds = WAIT_MS);

// Presses and releases a key the given number of times, in one SendInput.
void pressKey(WORD key, int times = 1);

// A top-level visible window of a process with the given class (and caption, if any).
HWND windowOf(DWORD processId, const char* windowClass, const char* caption = NULL);
// The program's first child window of the given class.
HWND childOfClass(HWND parent, const char* windowClass);

// The process's committed private memory, in bytes.
double privateBytes(HANDLE process);

// Removes the data folder and writes a morvick.cfg with the defaults, the startup
// screen off and the given logging and sound settings.
void prepareMorvickFolder(bool logging, bool sound);
std::string morvickLogPath();
