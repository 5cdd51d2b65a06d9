// Count, Cancel and Reset. Each command changes the state and the display first,
// then starts its cue, then logs: a nested command run while the log's error box is
// open therefore always finds the state consistent.
#include "core/counter.h"

#include <limits.h>
#include <stdio.h>

#include "log/logline.h"
#include "log/programlog.h"
#include "prefs/preferences.h"
#include "sound/cuetable.h"
#include "sound/playcue.h"

CounterState counterState;

static void showValue() {
    snprintf(counterState.counterText, sizeof counterState.counterText, "%d", counterState.value);
    setDisplayText(counterState.counterText);
}

static void sound(SoundCue cue) {
    const CueEntry& entry = cueEntry(cue);
    if (*entry.enabled == 1)
        playCue(entry.builtInSound, entry.wavFile);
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
    sound(SoundCue::Count);
    if (preferences.loggingEnabled == 1)
        logEvent(LOG_TEXT_COUNT, counterState.counterText);
}

void cancelPreviousCount() {
    if (counterState.value <= 0)
        return;
    counterState.value--;
    showValue();
    sound(SoundCue::Cancel);
    if (preferences.loggingEnabled == 1)
        logEvent(LOG_TEXT_CANCEL, "");
}

void resetCounter() {
    counterState.cancelEnabled = false;
    setCancelEnabled(false);
    counterState.value = 0;
    showValue();
    sound(SoundCue::Reset);
    if (preferences.loggingEnabled == 1)
        logEvent(LOG_TEXT_RESET, counterState.counterText);
}
