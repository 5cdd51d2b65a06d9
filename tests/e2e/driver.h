// Drives the real morvick.exe as an operator does: key presses and clicks through the
// system's input queue, then reads of what its windows and files show.
#pragma once

#include <windows.h>

#include "tests/support/data_folder.h"
#include "tests/support/preferences_text.h"

#include <functional>
#include <string>
#include <vector>

// Every wait for a program is bounded by this, so a case fails instead of hanging.
const DWORD WAIT_MS = 10000;

std::string preferencesPath();
std::string logPath();

// Removes the data folder, then writes morvick.cfg into a new one unless it is empty.
void prepareDataFolder(const std::string& preferences);

// One line of morvick.cfg as it is now.
std::string storedPreference(PreferenceLine line);

// The log's lines without their 19-character timestamps.
std::vector<std::string> logEvents();

// The program under test, and the folder it stands in.
std::string programPath();
std::string programFolder();

// A file the test puts down for a case, removed again however the case ends.
class ScratchFile {
  public:
    ScratchFile(const std::string& path, const std::string& bytes);
    ~ScratchFile();
    const std::string path;
};

// Polls until the condition holds or the time is up; true when it held. It looks every
// few milliseconds, so that the benchmarks' timings are not rounded up to the poll.
bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds = WAIT_MS);

// Input through the system's queue, to whichever window has the focus: a key pressed
// and released (times over, in one batch) with the given modifiers held, or a click.
void pressKey(WORD key, const std::vector<WORD>& held = {}, int times = 1);
void clickAt(POINT screen);
void clickOn(HWND window);

// Clicks the close box in a window's caption, and once more if the window is still
// there a few seconds later (Wine now and then drops a click on a window it has only
// just activated).
void clickCloseBoxOf(HWND window);

// Brings a top-level window of any process to the foreground and waits until it has
// stayed there, active in its own thread, for a moment. Under Wine this fails while a
// window of the test itself is in the foreground: a click on the window brings it back.
bool bringToFront(HWND window);

// True once the window's thread has handled everything sent to it before this call.
bool roundTrip(HWND window, DWORD milliseconds = WAIT_MS);

// The desktop's work area now, as a program reads it at start-up.
RECT workAreaNow();

// A window's rectangle in the client coordinates of another.
RECT rectIn(HWND window, HWND parent);

// The colour on the screen at a point of a window's client area.
COLORREF pixelAt(HWND window, POINT client);

// How many pixels of a colour the screen shows in a rectangle of a window's client
// area (the part of it on the screen), every third pixel across and down.
int countPixels(HWND window, RECT client, COLORREF colour);

// A visible top-level dialog of a process with the given caption, or NULL.
HWND dialogOf(DWORD processId, const std::string& caption);
HWND waitForDialog(DWORD processId, const std::string& caption, DWORD milliseconds = WAIT_MS);

// Saves the screen under a window to a 24-bit BMP file.
bool saveScreenshot(HWND window, const std::string& path);

// One run of a program, morvick.exe unless told otherwise. A copy still running when
// this ends is killed, so later cases start clean.
class Program {
  public:
    explicit Program(const std::string& path = programPath()) : path_(path) {}
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program in a folder (its own when empty) without waiting for it.
    bool start(const std::string& folder = "", const std::string& arguments = "");
    // Waits until the program is idle and shows a top-level window of the class that
    // answers a message; that window, or NULL on a timeout.
    HWND waitForWindow(const char* windowClass);
    // Asks a window to close as its close box does; the process is killed if it has not
    // ended within WAIT_MS.
    void stop(HWND window);

    bool running() const;
    // Waits for the process to end; its exit code, or STILL_ACTIVE on a timeout.
    DWORD waitForExit(DWORD milliseconds = WAIT_MS);
    DWORD processId() const {
        return process_.dwProcessId;
    }
    DWORD threadId() const {
        return process_.dwThreadId;
    }
    HANDLE handle() const {
        return process_.hProcess;
    }

  private:
    std::string path_;
    PROCESS_INFORMATION process_ = {};
};

// One run of morvick.exe, with its main window and controls.
class Morvick {
  public:
    // Starts the program without waiting for its window.
    bool start();
    // True once the main window is visible.
    bool mainWindowShown();
    // Waits for the main window to be visible and idle, finds its controls and brings
    // it to the foreground.
    bool waitForMainWindow();
    // Both, for the cases that only want a counting screen.
    bool launch() {
        return start() && waitForMainWindow();
    }

    DWORD processId() const {
        return program_.processId();
    }
    HANDLE processHandle() const {
        return program_.handle();
    }
    bool running() const {
        return program_.running();
    }

    // Brings the main window to the foreground and waits until it is there.
    bool bringToFront();

    // Clicks the bare background below the menu, left of the buttons, as an operator
    // comes back to the window, and waits until it is in the foreground.
    bool clickToActivate();

    // True while the main window is its thread's active window.
    bool active() const;

    std::string displayText() const;
    bool cancelEnabled() const;
    // The window that has the keyboard focus in the program's thread.
    HWND focus() const;

    // Presses a key and waits for the display to change (false on a timeout).
    bool pressAndWaitForDisplay(WORD key);
    // Clicks a control and waits for the display to change.
    bool clickAndWaitForDisplay(HWND control);
    // Presses a key that should change nothing and gives the program time for it.
    void pressAndSettle(WORD key, const std::vector<WORD>& held = {});

    // Chooses a menu command by keyboard: Alt, then the arrows to the menu and item
    // (separators are skipped by the arrows, so they are not counted), then Enter.
    // False when the menu did not open.
    bool chooseMenu(int menu, int item);

    // The window of the program's open menu, waited for; NULL when none opens.
    HWND openMenu();

    // Opens a menu of the menu bar by a click on its title; the open menu's window.
    HWND clickMenuTitle(int menu);
    // Clicks the first item of an open menu.
    void clickFirstItem(HWND openMenu);

    // Clicks the close box in the caption.
    void clickCloseBox();
    // Asks the main window to close, as its close box does.
    void close();
    // Waits for the process to end; its exit code, or STILL_ACTIVE on a timeout.
    DWORD waitForExit(DWORD milliseconds = WAIT_MS) {
        return program_.waitForExit(milliseconds);
    }

    // The folder the program starts in; its own folder when empty.
    std::string currentFolder;

    HWND window = NULL;
    HWND countButton = NULL;
    HWND cancelButton = NULL;
    HWND resetButton = NULL;
    HWND display = NULL;

  private:
    Program program_;
};

// The screen's scale for the programs started while this lives: the prefix's LogPixels
// (HKCU\Control Panel\Desktop), which Wine reads at each program's start. The old
// value comes back when it ends.
class ScreenDpi {
  public:
    explicit ScreenDpi(DWORD dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

  private:
    bool hadValue_ = false;
    DWORD oldValue_ = 0;
};

// A plain window of the test's own, with its own thread, to take the foreground from
// the program.
class OtherWindow {
  public:
    OtherWindow();
    ~OtherWindow();
    // Brings it to the foreground and waits until it is there.
    bool activate();
    HWND window() const {
        return window_;
    }

  private:
    HANDLE thread_ = NULL;
    HANDLE ready_ = NULL;
    DWORD threadId_ = 0;
    HWND window_ = NULL;
    static DWORD WINAPI run(void* self);
};

// Waits a short while for input that changes nothing observable to be handled.
void settle();
