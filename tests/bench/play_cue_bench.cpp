// Figure 3: how long playCue takes to return, against a bare asynchronous PlaySound of
// the same built-in sound, alternated; each call starts from silence.
#include <windows.h>
#include <mmsystem.h>

#include "sound/playcue.h"
#include "prefs/preferences.h"
#include "res/resource.h"
#include "tests/bench/bench.h"

static const int ROUNDS = 21;
static const double CUE_SECONDS = 0.203;
// Longer than the cue, so that no call cuts a sound short.
static const DWORD QUIET_MILLISECONDS = 300;

int main() {
    // The shell's value, as start-up sets it: the cues come from this program's resources.
    appInstance = GetModuleHandleA(NULL);
    std::vector<double> cueTimes, bareTimes;
    for (int round = 0; round < ROUNDS; round++) {
        double start = now();
        playCue(IDW_COUNT, NO_FILE_SELECTED);
        cueTimes.push_back(now() - start);
        Sleep(QUIET_MILLISECONDS);

        start = now();
        PlaySoundA(MAKEINTRESOURCEA(IDW_COUNT), appInstance, SND_RESOURCE | SND_ASYNC);
        bareTimes.push_back(now() - start);
        Sleep(QUIET_MILLISECONDS);
    }
    double cue = median(cueTimes);
    printf("play_cue: %d rounds; playCue returns after %.2f%% of the cue's %.3f s\n", ROUNDS,
           100 * cue / CUE_SECONDS, CUE_SECONDS);
    report("playCue return", cue * 1e6, median(bareTimes) * 1e6, "us", "");
    report("playCue / cue length", cue, CUE_SECONDS, "s", "");
    return 0;
}
