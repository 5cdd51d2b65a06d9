// Count, Cancel and Reset. Each command changes the state and the display first,
// then starts its cue, then logs: a nested command run while the log's error box is
// open therefore always finds the state consistent.
#include "core/counter.h"

#include <limits.h>
#include <stdio.h>

#include "prefs/preferences.h"
#include "sound/soundcue.h"

CounterState counterState;

static void showValue() {
    snprintf(counterState.counterText, sizeof counterState.counterText, "%d", counterState.value);
    setDisplayText(counterState.counterText);
}

static void sound(const SoundCue& cue) {
    if (*cue.enabled == 1)
        playCue(cue.builtInSound, cue.wavFile);
}

void initCounter() {
    counterState.value = 0;
    showValue();
    counterState.cancelEnabled = false;
    setCancelEnabled(false);
}

void count() {
    // At the top of the range a count would overflow: like a Cancel at 0, it does nothing.
    if (counterState.value == INT_MAX)
        return;
    counterState.cancelEnabled = true;
    setCancelEnabled(true);
    counterState.value++;
    showValue();
    sound(Count);
    if (preferences.loggingEnabled == 1)
        logEvent(" - Count ", counterState.counterText);
}

void cancelPreviousCount() {
    if (counterState.value <= 0)
        return;
    counterState.value--;
    showValue();
    sound(Cancel);
    if (preferences.loggingEnabled == 1)
        logEvent(" - Cancel Previous Count", "");
}

void resetCounter() {
    counterState.cancelEnabled = false;
    setCancelEnabled(false);
    counterState.value = 0;
    showValue();
    sound(Reset);
    if (preferences.loggingEnabled == 1)
        logEvent(" - Reset Counter to ", counterState.counterText);
}
