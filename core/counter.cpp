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

bool atAlertLimit() {
    return preferences.alertAt > 0 && counterState.value >= preferences.alertAt;
}

static void showValue() {
    snprintf(counterState.counterText, sizeof counterState.counterText, "%d", counterState.value);
    setDisplayText(counterState.counterText);
    setLimitReached(atAlertLimit());
}

// The cue's own flag decides; what plays may be another cue's sound.
static void sound(SoundCue cue, SoundCue played) {
    if (*cueEntry(cue).enabled == 1) {
        const CueEntry& entry = cueEntry(played);
        playCue(entry.builtInSound, entry.wavFile);
    }
}

static void sound(SoundCue cue) {
    sound(cue, cue);
}

void initCounter() {
    counterState.value = 0;
    showValue();
    counterState.cancelEnabled = false;
    setCancelEnabled(false);
}

void continueCount(int value) {
    counterState.value = value > 0 ? value : 0;
    showValue();
    counterState.cancelEnabled = counterState.value > 0;
    setCancelEnabled(counterState.cancelEnabled);
}

void count() {
    // At the top of the range a count would overflow: like a Cancel at 0, it does nothing.
    if (counterState.value == INT_MAX)
        return;
    counterState.cancelEnabled = true;
    setCancelEnabled(true);
    counterState.value++;
    showValue();
    // The count that reaches the limit sounds like a Reset, for an operator not looking.
    bool reachesLimit = preferences.alertAt > 0 && counterState.value == preferences.alertAt;
    sound(SoundCue::Count, reachesLimit ? SoundCue::Reset : SoundCue::Count);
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
