// Reading the program log backwards from its end, a block at a time, line by line.
#include "log/logtail.h"

#include <stdint.h>

#include "log/logentry.h"

// 64-bit positions: a log only ever grows, and may pass 2 GB.
#ifdef _WIN32
static int seekTo(FILE* file, int64_t position, int origin) {
    return _fseeki64(file, position, origin);
}
static int64_t positionOf(FILE* file) {
    return _ftelli64(file);
}
#else
static int seekTo(FILE* file, int64_t position, int origin) {
    return fseeko(file, (off_t)position, origin);
}
static int64_t positionOf(FILE* file) {
    return ftello(file);
}
#endif

enum {
    TAIL_BLOCK_SIZE = 16384,
    // Room for the longest line the program writes and a carriage return; a longer
    // line is none of its events.
    TAIL_LINE_ROOM = LONGEST_LOG_LINE + 2,
};

// One line gathered from its end towards its start.
struct BackwardLine {
    char bytes[TAIL_LINE_ROOM];
    size_t length;
    bool overlong;
};

static void addByteBefore(BackwardLine* line, char byte) {
    if (line->length == TAIL_LINE_ROOM) {
        line->overlong = true;
        return;
    }
    line->length++;
    line->bytes[TAIL_LINE_ROOM - line->length] = byte;
}

// Takes one whole line, the latest not yet seen; true once the count is decided.
static bool takeLine(BackwardLine* line, int* cancels, int* count) {
    LogEntry entry;
    bool event = !line->overlong &&
                 parseLogLine(line->bytes + TAIL_LINE_ROOM - line->length, line->length, &entry);
    line->length = 0;
    line->overlong = false;
    if (!event)
        return false;
    switch (entry.event) {
    case EVENT_COUNT:
        *count = entry.value > *cancels ? entry.value - *cancels : 0;
        return true;
    case EVENT_CANCEL:
        if (*cancels < INT32_MAX)
            ++*cancels;
        return false;
    case EVENT_RESET:
    case EVENT_LOGGING_DISABLED:
        *count = 0;
        return true;
    default:
        return false;
    }
}

int countLeftByLog(FILE* log) {
    if (seekTo(log, 0, SEEK_END) != 0)
        return 0;
    int64_t position = positionOf(log);
    if (position < 0)
        return 0;
    char block[TAIL_BLOCK_SIZE];
    BackwardLine line = {};
    int cancels = 0;
    int count = 0;
    while (position > 0) {
        size_t size = position < TAIL_BLOCK_SIZE ? (size_t)position : (size_t)TAIL_BLOCK_SIZE;
        position -= (int64_t)size;
        if (seekTo(log, position, SEEK_SET) != 0 || fread(block, 1, size, log) != size)
            return 0;
        for (size_t i = size; i-- > 0;) {
            if (block[i] != '\n')
                addByteBefore(&line, block[i]);
            else if (takeLine(&line, &cancels, &count))
                return count;
        }
    }
    takeLine(&line, &cancels, &count);
    return count;
}
