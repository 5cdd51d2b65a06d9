/*
 * Searches start from the top-level windows, which are filtered by process, visibility and class,
 * and then by caption or child controls where a dialog is wanted. The answerer's thread repeats
 * the search for message boxes about every 20 ms, records each new box and then posts the button
 * press to it. The test's thread reads that record through seen(), under the mutex that guards the
 * writing.
 */
#include "tests/support/message_boxes.h"

std::string windowText(HWND window) {
    char text[1024] = "";
    // The time limit keeps a hung program from blocking the test. On failure, or for a NULL
    // window, the text stays empty.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                        NULL);
    return text;
}

// A message box is a dialog with the box's text (MESSAGE_BOX_TEXT) and icon (Wine's 1088,
// Windows' 20) controls; none of the program's own dialogs has such an icon.
static bool isMessageBox(HWND window) {
    return GetDlgItem(window, MESSAGE_BOX_TEXT) != NULL &&
           (GetDlgItem(window, 1088) != NULL || GetDlgItem(window, 20) != NULL);
}

INPUT keyInput(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = (WORD)MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    // These keys share scan codes with the numeric keypad, and the extended flag tells them apart.
    bool extended = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
                    key == VK_PRIOR || key == VK_NEXT;
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

struct WindowSearch {
    DWORD processId;
    const char* windowClass;
    std::vector<HWND> found;
};

static BOOL CALLBACK collectWindow(HWND window, LPARAM lParam) {
    WindowSearch* search = (WindowSearch*)lParam;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && IsWindowVisible(window) &&
        strcmp(className, search->windowClass) == 0)
        search->found.push_back(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

std::vector<HWND> windowsOf(DWORD processId, const char* windowClass) {
    WindowSearch search = {processId, windowClass, {}};
    EnumWindows(collectWindow, (LPARAM)&search);
    return search.found;
}

std::vector<HWND> messageBoxesOf(DWORD processId) {
    std::vector<HWND> boxes;
    for (HWND window : windowsOf(processId, "#32770"))
        if (isMessageBox(window))
            boxes.push_back(window);
    return boxes;
}

std::vector<HWND> dialogsOf(DWORD processId, const std::string& caption) {
    std::vector<HWND> dialogs;
    for (HWND window : windowsOf(processId, "#32770"))
        if (windowText(window) == caption)
            dialogs.push_back(window);
    return dialogs;
}

// The thread starts here, so thread_ must stay the last member declared: watch() uses the others.
MessageBoxAnswerer::MessageBoxAnswerer(DWORD processId, int button)
    : processId_(processId), button_(button), thread_([this] { watch(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    // Must precede the join, which would otherwise wait forever.
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> MessageBoxAnswerer::seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void MessageBoxAnswerer::watch() {
    // A box can stay visible for some rounds after its press is posted; this list keeps it from
    // being recorded twice.
    std::vector<HWND> answered;
    while (!stop_) {
        for (HWND box : messageBoxesOf(processId_)) {
            bool known = false;
            for (HWND old : answered)
                known = known || old == box;
            if (known)
                continue;
            SeenBox seen = {windowText(box), windowText(GetDlgItem(box, MESSAGE_BOX_TEXT))};
            {
                // Recorded before the press, so once the program's message box call returns,
                // seen() already holds it.
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(seen);
            }
            answered.push_back(box);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
        }
        Sleep(20);
    }
}
