// The cue table: fixed for the run, complete before any command can sound a cue.
#include "sound/cuetable.h"

#include "prefs/preferences.h"
#include "res/resource.h"

// In the order of SoundCue.
static const CueEntry cueTable[] = {
    {IDW_COUNT, &preferences.countSoundEnabled, preferences.countWavFile},
    {IDW_CANCEL, &preferences.cancelSoundEnabled, preferences.cancelWavFile},
    {IDW_RESET, &preferences.resetSoundEnabled, preferences.resetWavFile},
};

const CueEntry& cueEntry(SoundCue cue) {
    return cueTable[(int)cue];
}
