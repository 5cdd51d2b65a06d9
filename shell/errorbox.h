// The one report of a file that could not be written.
#pragma once

// Shows text under "An unexpected error has occurred!" in a system-modal box with no
// owner, and returns when the operator has dismissed it. While such a box is open, a
// further call returns at once without a second box.
void showWriteError(const char* text);
