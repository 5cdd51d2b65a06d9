// The hot keys that count and cancel while another program is in front.
#pragma once

#include <windows.h>

// Registers the chosen keys for the window when the choice is on, replacing any it
// held. When another program holds one of them, none is registered, a message names
// that key, and false is returned.
bool registerHotKeys(HWND window);
void releaseHotKeys(HWND window);

// True when a WM_HOTKEY is a new press of key; false for the repeats of a key still held
// since its last press. Watches the key until it is up (watchHeldHotKey, on each
// WM_TIMER with HELD_HOT_KEY_TIMER).
bool isNewHotKeyPress(HWND window, UINT key);
enum { HELD_HOT_KEY_TIMER = 3 };
void watchHeldHotKey(HWND window);
