// Helpers for driving the Preferences dialog and the log viewer: typing into fields,
// closing dialogs as a person does, reading a list box, and the sound capture.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"

// The work area the program reads at start-up.
RECT workAreaNow();

// Presses a key in the main window and waits for the dialog it opens.
HWND openWithKey(Morvick& morvick, WORD key, const std::string& caption);

// Clicks an edit, waits for it to have the focus and selects all of its text.
bool clickAndSelectAll(HWND field);

// Clicks a number field, selects all of it and types the digits with real key presses
// (an empty text clears it). True once the field shows them.
bool typeIntoField(HWND field, const std::string& digits);

// Types text into the focused control as Unicode key presses through the input queue.
void typeText(const std::string& text);

// Clicks the close box in a dialog's caption.
void clickCloseBoxOf(HWND dialog);

// Waits for a window to be destroyed.
bool waitForClosed(HWND window);

// Brings a window of the program to the foreground and waits until it is there.
bool bringForward(HWND window);

// The open message box of a process with the given caption, waited for.
HWND waitForMessageBox(DWORD processId, const std::string& caption);

// Every entry of a list box of another process, in order.
std::vector<std::string> listEntries(HWND list);

// True when the list's last entry is inside its visible rows.
bool newestEntryVisible(HWND list);

// The session's sound capture (MORVICK_TEST_AUDIO, as a Windows path); empty if unset.
std::string capturePath();
// Removes the capture, so that the next sound starts it anew.
void clearCapture();
// The size of the capture once it has appeared and stopped growing; -1 if nothing came.
long long finishedCaptureSize();

// A mono 16-bit 22050 Hz WAV file of a tone lasting the given seconds, and the size of
// its samples.
std::string toneWav(double seconds);
size_t pcmSizeOf(const std::string& wav);

// A file's full Windows path, from a name relative to the working folder.
std::string fullPathOf(const std::string& name);
