// Joining a name to a folder within the 260 bytes of a path.
#include <gtest/gtest.h>

#include <string>

#include "base/apppaths.h"

struct JoinCase {
    std::string folder;
    const char* name;
    bool joined;
    std::string result; // the folder afterwards: unchanged when refused
};

TEST(JoinPath, PutsOneBackslashBetweenAndRefusesWhatWouldNotFit) {
    const std::string roaming = "C:\\users\\operator\\AppData\\Roaming";
    const std::string longest(PATH_SIZE - 1 - 8, 'a'); // joined with "\morvick": 259 bytes
    const JoinCase cases[] = {
        {roaming, "morvick", true, roaming + "\\morvick"},
        {"C:\\", "morvick", true, "C:\\morvick"},
        {longest, "morvick", true, longest + "\\morvick"},
        {longest + "a", "morvick", false, longest + "a"},
        {longest + "\\", "morvick", true, longest + "\\morvick"},
        {"", "morvick", false, ""},
    };
    for (const JoinCase& row : cases) {
        char folder[PATH_SIZE] = {};
        row.folder.copy(folder, PATH_SIZE - 1);
        EXPECT_EQ(joinPath(folder, row.name), row.joined) << row.folder;
        EXPECT_EQ(std::string(folder), row.result) << row.folder;
    }
}
