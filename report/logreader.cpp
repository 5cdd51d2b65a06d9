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

static_assert(UINT64_MAX / 10000000000000000000u < 10, "a line number has at most 20 digits");

// The line number counts up in decimal too: rows that show it need no division.
struct LineNumber {
    uint64_t value;
    char digits[LINE_NUMBER_DIGITS]; // the first length of them
    size_t length;
};

static void countUp(LineNumber* number) {
    number->value++;
    for (size_t i = number->length; i-- > 0;) {
        if (number->digits[i] != '9') {
            number->digits[i]++;
            return;
        }
        number->digits[i] = '0';
    }
    // All nines became zeros: one digit more, a 1 in front.
    number->digits[number->length++] = '0';
    number->digits[0] = '1';
}

static void handOn(const char* bytes, size_t keptLength, uint64_t length, LineNumber* number,
                   LineHandler handle, void* context) {
    countUp(number);
    LogLine line = {bytes, keptLength, length, number->value, number->digits, number->length};
    handle(line, context);
}

bool readLogLines(FILE* file, LineHandler handle, void* context) {
    PartLine part = {};
    bool inLine = false; // part holds the start of a line from an earlier block
    LineNumber number = {};
    bool first = true;
    for (;;) {
        errno = 0;
        size_t got = fread(block, 1, BLOCK_BYTES, file);
        const char* next = block;
        const char* end = block + got;
        // An editor may save the log with a UTF-8 byte order mark, no part of its first line.
        if (first && got >= 3 && memcmp(block, "\xEF\xBB\xBF", 3) == 0)
            next += 3;
        first = false;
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
        if (got < BLOCK_BYTES) {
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
