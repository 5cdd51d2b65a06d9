// The cue table: fixed for the run, complete before any command can sound a cue.
#include "sound/soundcue.h"

#include "prefs/preferences.h"
#include "res/resource.h"

const SoundCue Count = {IDW_COUNT, &preferences.countSoundEnabled, preferences.countWavFile};
const SoundCue Cancel = {IDW_CANCEL, &preferences.cancelSoundEnabled, preferences.cancelWavFile};
const SoundCue Reset = {IDW_RESET, &preferences.resetSoundEnabled, preferences.resetWavFile};
