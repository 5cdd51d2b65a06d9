/*
 * Keeps the default preferences as text and builds variants by splitting it into lines, replacing
 * some by index and joining them again.
 */
#include "tests/support/preferences_text.h"

#include <sstream>

#define SEVENTEEN_LINES                                                                            \
    "1\n1\n1\n1\n1\n510\n10\n50\n0\n16777215\n500\n700\n0\nArial\n"                                \
    "No file selected\nNo file selected\nNo file selected\n"

const char SEVENTEEN_DEFAULT_LINES[] = SEVENTEEN_LINES;
const char DEFAULT_PREFERENCES[] = SEVENTEEN_LINES "0\n0\n0\n255\n0\n124\n0\n";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string preferencesWith(const std::vector<PreferenceChange>& changes) {
    std::vector<std::string> lines = linesOf(DEFAULT_PREFERENCES);
    // The enum value is the zero-based line index: BUTTONS_LEFT is 5, the line "510". Of two
    // changes to one line, the later wins.
    for (const PreferenceChange& change : changes)
        lines[change.first] = change.second;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string quickPreferences(std::vector<PreferenceChange> changes) {
    // Put first, so that a caller's own SHOW_STARTUP_SCREEN change still wins.
    changes.insert(changes.begin(), {SHOW_STARTUP_SCREEN, "0"});
    return preferencesWith(changes);
}
