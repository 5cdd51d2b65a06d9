// Bytes of any kind as text in a page: every byte shown, none taken as markup.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Printable ASCII stays (with &, <, > and " as entities); bytes from 0x80 are read as
// Windows-1252, the log's code page in practice; control bytes show as their symbols
// (U+2400 to U+2421). The result is plain ASCII.
std::string htmlText(const char* bytes, size_t length);
std::string htmlText(const std::string& text);
// A label or path from the command line, which is UTF-8: its characters as entities,
// and any byte that is no part of a UTF-8 character as htmlText shows it.
std::string htmlTextOfUtf8(const std::string& text);

// The most bytes that one byte becomes: "&#x2421;".
enum { HTML_BYTES_A_BYTE = 8 };
// The same text written at to, which has room for HTML_BYTES_A_BYTE bytes a byte;
// returns its end. For many short texts, such as lines, without building a string.
char* writeHtmlText(char* to, const char* bytes, size_t length);

// "1 line", "2 lines".
std::string linesText(uint64_t lines);

// A number with a comma between thousands: "-1,234,567".
std::string groupedNumber(int64_t number);
// A mean to one decimal, grouped the same way: "1,234.5".
std::string groupedDecimal(double number);
