// Helpers for driving the Preferences dialog and the log viewer from the test.
#include "tests/e2e/dialog_helpers.h"

#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

HWND openWithKey(Morvick& morvick, WORD key, const std::string& caption) {
    if (!morvick.bringToFront())
        return NULL;
    pressKey(key);
    return waitForDialog(morvick.processId(), caption);
}

bool clickAndSelectAll(HWND field) {
    clickOn(field);
    if (!waitUntil([&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(field, NULL), &info) &&
                   info.hwndFocus == field;
        }))
        return false;
    // A click leaves the caret where it lands; the whole old text is to be replaced.
    // Keys queue behind the click, so they act after it.
    pressKey(VK_END);
    pressKey(VK_HOME, {VK_SHIFT});
    return true;
}

bool typeIntoField(HWND field, const std::string& digits) {
    if (!clickAndSelectAll(field))
        return false;
    if (digits.empty())
        pressKey(VK_BACK);
    for (char digit : digits)
        pressKey((WORD)digit);
    return waitUntil([&] { return windowText(field) == digits; });
}

void typeText(const std::string& text) {
    std::vector<INPUT> inputs;
    for (char c : text) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = (WORD)(unsigned char)c;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

bool waitForClosed(HWND window) {
    return waitUntil([&] { return !IsWindow(window); });
}

HWND waitForMessageBox(DWORD processId, const std::string& caption) {
    HWND found = NULL;
    waitUntil([&] {
        for (HWND box : messageBoxesOf(processId))
            if (windowText(box) == caption)
                found = box;
        return found != NULL;
    });
    // A click on a box that Wine has not activated yet can be lost.
    if (found != NULL)
        waitUntil([&] { return GetForegroundWindow() == found; }, 2000);
    return found;
}

std::string listEntry(HWND list, int index) {
    // The wide messages: Wine turns an ANSI LB_GETTEXT into a wide one through a fixed
    // buffer of 512 characters, which a long entry overruns.
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    std::wstring wide(length > 0 ? (size_t)length + 1 : 1, L'\0');
    LRESULT got = SendMessageW(list, LB_GETTEXT, index, (LPARAM)&wide[0]);
    wide.resize(got > 0 ? (size_t)got : 0);
    std::string entry(wide.size() * 2, '\0');
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), (int)wide.size(), &entry[0],
                                    (int)entry.size(), NULL, NULL);
    entry.resize(bytes > 0 ? (size_t)bytes : 0);
    return entry;
}

std::vector<std::string> listEntries(HWND list) {
    std::vector<std::string> entries;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        entries.push_back(listEntry(list, (int)i));
    return entries;
}

bool newestEntryVisible(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    LRESULT rowHeight = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    if (rowHeight <= 0)
        return false;
    LRESULT rows = (client.bottom - client.top) / rowHeight;
    LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    return top + rows >= SendMessageA(list, LB_GETCOUNT, 0, 0);
}
