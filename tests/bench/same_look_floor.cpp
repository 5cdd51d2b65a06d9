// The same-look floor: morvick.exe's counting screen at start and nothing more, for the
// start-up benchmark.
#include "tests/bench/same_look.h"

void onSameLookCommand(HWND, int) {}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runSameLook(instance, "SameLookFloor");
}
