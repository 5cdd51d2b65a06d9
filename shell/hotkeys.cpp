// The hot keys, registered with the system under the ids of the commands they give,
// so that WM_HOTKEY goes through the same dispatch as the keys and buttons.
#include "shell/hotkeys.h"

#include "prefs/preferences.h"
#include "res/messages.h"
#include "res/resource.h"

// The hot key last pressed while it is still held, else 0. MOD_NOREPEAT keeps the
// repeats of a held key away on Windows; Wine delivers them all the same.
static UINT heldHotKey = 0;

bool isNewHotKeyPress(HWND window, UINT key) {
    if (key == heldHotKey)
        return false;
    heldHotKey = key;
    // A timer that fails leaves the key marked held until another hot key is pressed.
    SetTimer(window, HELD_HOT_KEY_TIMER, 25, NULL);
    return true;
}

void watchHeldHotKey(HWND window) {
    if (heldHotKey != 0 && (GetAsyncKeyState((int)heldHotKey) & 0x8000) != 0)
        return;
    heldHotKey = 0;
    KillTimer(window, HELD_HOT_KEY_TIMER);
}

void releaseHotKeys(HWND window) {
    // A key that was not registered answers false, which changes nothing.
    UnregisterHotKey(window, IDC_COUNT);
    UnregisterHotKey(window, IDC_CANCEL);
}

static void reportTakenKey(HWND window, int key) {
    char text[200];
    wsprintfA(text, MESSAGE_HOT_KEY_TAKEN, hotKeyName(key));
    MessageBoxA(window, text, CAPTION_HOT_KEY_TAKEN, MB_OK | MB_ICONINFORMATION);
}

bool registerHotKeys(HWND window) {
    releaseHotKeys(window);
    if (preferences.hotKeysEnabled != 1)
        return true;
    // A held pedal sends no repeats through a hot key registered without them.
    int keys[2][2] = {{IDC_COUNT, preferences.countHotKey}, {IDC_CANCEL, preferences.cancelHotKey}};
    for (const auto& key : keys) {
        if (key[1] == 0)
            continue;
        if (!RegisterHotKey(window, key[0], MOD_NOREPEAT, (UINT)key[1])) {
            releaseHotKeys(window);
            reportTakenKey(window, key[1]);
            return false;
        }
    }
    return true;
}
