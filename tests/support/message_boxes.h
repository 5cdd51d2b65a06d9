// Windows of other processes found, read and answered from the test: message boxes,
// dialogs, keys; the watcher answers message boxes from a thread of its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The control of a message box that holds its text.
const int MESSAGE_BOX_TEXT = 0xFFFF;

struct SeenBox {
    std::string caption;
    std::string text;
};

// Answers every message box of one process with the given button while it lives.
class MessageBoxAnswerer {
  public:
    explicit MessageBoxAnswerer(DWORD processId = GetCurrentProcessId(), int button = IDOK);
    ~MessageBoxAnswerer();
    std::vector<SeenBox> seen();
    void setButton(int button) {
        button_ = button;
    }

  private:
    void watch();
    DWORD processId_;
    std::atomic<int> button_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

// The text a window holds, read with WM_GETTEXT so that it works across processes.
std::string windowText(HWND window);

// A key going down or up, as the keyboard sends it.
INPUT keyInput(WORD key, bool up);

// The visible top-level windows of a process with the given class.
std::vector<HWND> windowsOf(DWORD processId, const char* windowClass);

// The open message boxes of a process, if any.
std::vector<HWND> messageBoxesOf(DWORD processId);

// The open dialogs of a process with the given caption (message boxes included).
std::vector<HWND> dialogsOf(DWORD processId, const std::string& caption);
