// Lines are handed on from the block they lie in; only a line that runs across blocks
// is gathered, and only its first KEPT_LINE_BYTES bytes, so memory stays the same for
// a line of any length.
#include "report/logreader.h"

#include <errno.h>
#include <string.h>

enum { BLOCK_BYTES = 1 << 18 };

static char block[BLOCK_BYTES];

struct PartLine {
    char bytes[KEPT_LINE_BYTES];
    size_t keptLength;
    uint64_t length;
};

static void addToPartLine(PartLine* part, const char* bytes, size_t length) {
    size_t room = KEPT_LINE_BYTES - part->keptLength;
    size_t kept = length < room ? length : room;
    memcpy(part->bytes + part->keptLength, bytes, kept);
    part->keptLength += kept;
    part->length += length;
}

static void handOn(const char* bytes, size_t keptLength, uint64_t length, uint64_t* number,
                   LineHandler handle, void* context) {
    LogLine line = {bytes, keptLength, length, ++*number};
    handle(line, context);
}

bool readLogLines(FILE* file, LineHandler handle, void* context) {
    PartLine part = {};
    bool inLine = false; // part holds the start of a line from an earlier block
    uint64_t number = 0;
    for (;;) {
        errno = 0;
        size_t got = fread(block, 1, sizeof block, file);
        const char* next = block;
        const char* end = block + got;
        while (next < end) {
            const char* feed = (const char*)memchr(next, '\n', end - next);
            if (feed == NULL) {
                addToPartLine(&part, next, end - next);
                inLine = true;
                break;
            }
            size_t length = feed - next;
            if (inLine) {
                addToPartLine(&part, next, length);
                handOn(part.bytes, part.keptLength, part.length, &number, handle, context);
                part = PartLine();
                inLine = false;
            } else {
                size_t kept = length < (size_t)KEPT_LINE_BYTES ? length : (size_t)KEPT_LINE_BYTES;
                handOn(next, kept, length, &number, handle, context);
            }
            next = feed + 1;
        }
        if (got < sizeof block) {
            if (ferror(file)) {
                if (errno == 0)
                    errno = EIO;
                return false;
            }
            break;
        }
    }
    if (inLine)
        handOn(part.bytes, part.keptLength, part.length, &number, handle, context);
    return true;
}
