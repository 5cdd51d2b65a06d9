// A run writes NAME.NUMBER.tmp and moves an earlier NAME aside as NAME.NUMBER.old,
// NUMBER its process's: no other run now has it, and the next run knows what a killed
// one left.
#include "report/outputset.h"

#include <string.h>

#include <vector>

// Lets one run at a time replace a set of files in a folder. The run takes the lock,
// removeLeftovers clears up after a killed run, the outputs are written under temporaryPath names,
// and putInPlace swaps the set in. The lock has to be held before removeLeftovers is called, since
// that goes by name and ending, whatever the process number, and would delete the files of a run
// still working.
static const char* const LOCK_FILE_NAME = "morvick-report.lock";
static const char* const TEMP_ENDING = ".tmp";
static const char* const ASIDE_ENDING = ".old";

LockResult holdOutputFolder(FileLock* lock, const std::string& folder, std::string* reason) {
    return lockFile(lock, pathInFolder(folder, LOCK_FILE_NAME), reason);
}

static std::string runsOwnPath(const std::string& path, const char* ending) {
    return path + "." + std::to_string(processNumber()) + ending;
}

std::string temporaryPath(const std::string& path) {
    return runsOwnPath(path, TEMP_ENDING);
}

static bool endsWith(const std::string& text, const char* ending) {
    size_t length = strlen(ending);
    return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

void removeLeftovers(const std::string& folder, const char* const* names, int count) {
    for (const std::string& name : namesInFolder(folder)) {
        for (int i = 0; i < count; i++) {
            // The dot keeps a name from matching a longer one that begins with the same letters.
            std::string start = std::string(names[i]) + ".";
            if (name.compare(0, start.size(), start) != 0)
                continue;
            std::string path = pathInFolder(folder, name.c_str());
            std::string finalPath = pathInFolder(folder, names[i]);
            std::string reason;
            if (endsWith(name, TEMP_ENDING))
                removeFile(path);
            else if (endsWith(name, ASIDE_ENDING) &&
                     (fileExists(finalPath) || !replaceFile(path, finalPath, &reason)))
                removeFile(path);
        }
    }
}

bool putInPlace(const OutputFile* outputs, int count, std::string* problem) {
    std::vector<bool> movedAside(count, false);
    int placed = 0;
    bool done = true;
    std::string reason;
    for (int i = 0; i < count && done; i++) {
        if (!fileExists(outputs[i].path))
            continue;
        done = replaceFile(outputs[i].path, runsOwnPath(outputs[i].path, ASIDE_ENDING), &reason);
        movedAside[i] = done;
        if (!done)
            *problem = "cannot put " + outputs[i].path + " in place: " + reason;
    }
    // Stops at the first failure, so placed is the number of new files now under their final
    // names.
    while (placed < count && done) {
        done = replaceFile(outputs[placed].tempPath, outputs[placed].path, &reason);
        if (done)
            placed++;
        else
            *problem = "cannot put " + outputs[placed].path + " in place: " + reason;
    }
    // On success the files moved aside are deleted. On failure each of them goes back over
    // whatever took its place, and a new file that had no earlier one is removed. If the second of
    // three cannot be placed, placed is 1 and only the first can need removing.
    for (int i = 0; i < count; i++) {
        std::string aside = runsOwnPath(outputs[i].path, ASIDE_ENDING);
        if (done && movedAside[i])
            removeFile(aside);
        else if (!done && movedAside[i])
            replaceFile(aside, outputs[i].path, &reason);
        else if (!done && i < placed)
            removeFile(outputs[i].path);
    }
    return done;
}
