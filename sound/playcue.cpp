// Playing a cue. Both forms are asynchronous, so a count never waits for its sound,
// and a new cue cuts short the one still sounding.
#include "sound/playcue.h"

#include <windows.h>
#include <mmsystem.h>
#include <string.h>

#include "base/systemfunctions.h"
#include "prefs/preferences.h"

void playCue(int resourceId, const char* wavFile) {
    // Any other text, the empty one included, goes to the platform as a sound name;
    // a sound that cannot be found plays the system's default sound. Nothing is reported.
    if (strcmp(wavFile, NO_FILE_SELECTED) != 0)
        callPlaySoundA(wavFile, NULL, SND_ASYNC);
    else
        callPlaySoundA(MAKEINTRESOURCEA(resourceId), appInstance, SND_RESOURCE | SND_ASYNC);
}
