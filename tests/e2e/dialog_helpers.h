// Helpers for driving the Preferences dialog and the log viewer: typing into fields,
// closing dialogs as a person does and reading a list box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"

// Presses a key in the main window and waits for the dialog it opens.
HWND openWithKey(Morvick& morvick, WORD key, const std::string& caption);

// Clicks an edit, waits for it to have the focus and selects all of its text.
bool clickAndSelectAll(HWND field);

// Clicks a number field, selects all of it and types the digits with real key presses
// (an empty text clears it). True once the field shows them.
bool typeIntoField(HWND field, const std::string& digits);

// Types text into the focused control as Unicode key presses through the input queue.
void typeText(const std::string& text);

// Waits for a window to be destroyed.
bool waitForClosed(HWND window);

// The earlier name of bringToFront, kept for the cases that use it.
inline bool bringForward(HWND window) {
    return bringToFront(window);
}

// The open message box of a process with the given caption, waited for.
HWND waitForMessageBox(DWORD processId, const std::string& caption);

// One entry of a list box of another process.
std::string listEntry(HWND list, int index);

// Every entry of a list box of another process, in order.
std::vector<std::string> listEntries(HWND list);

// True when the list's last entry is inside its visible rows.
bool newestEntryVisible(HWND list);
