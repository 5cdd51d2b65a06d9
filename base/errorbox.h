// The program's two error boxes, both with no owner window, and the system's reason
// that a box may show.
#pragma once

#include <stddef.h>

// Shows text under "An unexpected error has occurred!" in a system-modal box with no
// owner, and returns when the operator has dismissed it. While such a box is open, a
// further call returns at once without a second box.
void showWriteError(const char* text);

// The same box, shown even while another is open: the run is ending, and what it says
// (where the unwritten lines went) would otherwise never be seen.
void showLastWriteError(const char* text);

// Shows text under caption in an error box with no owner: a request of the operator's
// that the system could not carry out (a web page, the help file, the log folder).
void showRequestError(const char* text, const char* caption);

// Fills text (size bytes) with the system's own words for an error code, as the system
// words them (a line break at the end); empty when it has none.
void systemReasonText(unsigned long error, char* text, size_t size);
