// The report's files in their folder: written by one run at a time under names of the
// run's own, then put in place as one set.
#pragma once

#include <string>

#include "report/outputfile.h"
#include "report/system.h"

// Held for the whole run: two runs into one folder would write over each other.
// LOCK_FAILED with the system's reason.
LockResult holdOutputFolder(FileLock* lock, const std::string& folder, std::string* reason);

// The run's own temporary name for path.
std::string temporaryPath(const std::string& path);

// What a killed run left of the count files named in names: its temporary files go,
// and a file it had moved aside comes back where nothing took its place.
void removeLeftovers(const std::string& folder, const char* const* names, int count);

// Puts the count outputs, closed, in place: the earlier files are moved aside first,
// then the new ones put in place; a step that fails puts the earlier set back, and
// problem names the file.
bool putInPlace(const OutputFile* outputs, int count, std::string* problem);
