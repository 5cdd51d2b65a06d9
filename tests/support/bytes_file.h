// Test files made from bytes, for the readers and writers that take a FILE*.
#pragma once

#include <cstdio>
#include <string>

// A temporary file holding bytes, positioned at its start; closed by the caller.
FILE* fileWithBytes(const std::string& bytes);

// Everything in the file from its start.
std::string bytesOf(FILE* file);
