// What reaches the session's sound device, and WAV files made for the tests.
#pragma once

#include <string>

// The session's sound capture (MORVICK_TEST_AUDIO, as a Windows path); empty if unset.
// The device starts the file anew each time a sound opens it, so it holds the last
// sound alone.
std::string capturePath();
// Removes the capture, so that the next sound starts it anew.
void clearCapture();
// The size of the capture; -1 while there is none.
long long captureSize();
// The captured samples once the capture has appeared and stopped growing for half a
// second; empty if nothing came.
std::string finishedCapture();

// A mono 16-bit 22050 Hz WAV file of a sine tone.
std::string toneWav(double seconds, double hertz);
// The samples of a WAV file's data chunk.
std::string pcmOf(const std::string& wav);

// A file's full Windows path, from a name relative to the working folder.
std::string fullPathOf(const std::string& name);
