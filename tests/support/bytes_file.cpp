/*
 * Copies a byte string into a temporary file and reads one back in blocks, rewinding first, so
 * bytesOf() leaves the position at the end.
 */
#include "tests/support/bytes_file.h"

FILE* fileWithBytes(const std::string& bytes) {
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return nullptr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::string bytesOf(FILE* file) {
    std::rewind(file);
    std::string bytes;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    return bytes;
}
