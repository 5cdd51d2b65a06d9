// The one report of a file that could not be written.
#pragma once

// Shows text under "An unexpected error has occurred!" in a system-modal box with no
// owner, and returns when the operator has dismissed it.
void showWriteError(const char* text);
