// The compiled help file against the program: every entry of its contents and index and
// every link leads to a page in the file, and its pages name every key, menu item,
// Preferences field and message as the program's own sources spell them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "tests/help/help_sources.h"

namespace {

const std::map<std::string, std::string>& helpFiles() {
    static const std::map<std::string, std::string> files = readHelpFile(MORVICK_HELP_FILE);
    return files;
}

const ResourceTexts& resources() {
    static const ResourceTexts texts = readResourceScript(MORVICK_RES_DIR "/morvick.rc");
    return texts;
}

// Every text the program shows in a message box or the log viewer's list.
const std::map<std::string, std::string>& messages() {
    static const std::map<std::string, std::string> texts =
        readTextDefines(MORVICK_RES_DIR "/messages.h", {"MESSAGE_", "CAPTION_"});
    return texts;
}

std::string page(const std::string& name) {
    auto found = helpFiles().find("/" + name);
    return found == helpFiles().end() ? "" : found->second;
}

std::vector<std::string> pageNames() {
    std::vector<std::string> names;
    for (const auto& file : helpFiles())
        if (file.first.size() > 4 && file.first.compare(file.first.size() - 4, 4, ".htm") == 0)
            names.push_back(file.first.substr(1));
    return names;
}

// The part of a message that does not change: the text before a %d or %s.
std::string fixedPart(const std::string& message) {
    size_t format = message.find('%');
    std::string fixed = message.substr(0, format);
    while (!fixed.empty() && fixed.back() == ' ')
        fixed.pop_back();
    return fixed;
}

// Why a link from a page does not lead to a page and place in the file; empty when it
// does. Links out of the file (the web page) are not followed.
std::string brokenLink(const std::string& link) {
    if (link.rfind("http:", 0) == 0 || link.rfind("https:", 0) == 0)
        return "";
    size_t hash = link.find('#');
    std::string target = link.substr(0, hash);
    std::string html = page(target);
    if (html.empty())
        return "no page " + target;
    if (hash == std::string::npos)
        return "";
    std::vector<std::string> ids = attributeValues(html, "id");
    std::string anchor = link.substr(hash + 1);
    if (std::find(ids.begin(), ids.end(), anchor) == ids.end())
        return "no place " + anchor + " on " + target;
    return "";
}

// The rows of the page's tables, each as the text a reader sees and its HTML.
std::vector<std::pair<std::string, std::string>> tableRows(const std::string& name) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& row : elements(page(name), "tr"))
        rows.push_back({visibleText(row), row});
    return rows;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string lowered(std::string text) {
    for (char& c : text)
        c = (char)std::tolower((unsigned char)c);
    return text;
}

uint32_t wordAt(const std::string& bytes, size_t offset) {
    uint32_t word = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// A text of #STRINGS, where the window definitions keep theirs.
std::string stringAt(uint32_t offset) {
    const std::string& strings = page("#STRINGS");
    return offset < strings.size() ? std::string(strings.c_str() + offset) : "";
}

// The help viewer's window as the file defines it (#WINDOWS: a count, the size of an
// entry, then the entries).
struct HelpWindow {
    std::string name;
    uint32_t navigationStyle = 0;
    std::string contents;
    std::string index;
};

std::vector<HelpWindow> helpWindows() {
    std::vector<HelpWindow> windows;
    const std::string& bytes = page("#WINDOWS");
    uint32_t count = wordAt(bytes, 0), size = wordAt(bytes, 4);
    for (uint32_t i = 0; i < count && size >= 0x68 && 8 + (i + 1) * size <= bytes.size(); i++) {
        size_t entry = 8 + i * size;
        windows.push_back({stringAt(wordAt(bytes, entry + 0x08)), wordAt(bytes, entry + 0x10),
                           stringAt(wordAt(bytes, entry + 0x60)),
                           stringAt(wordAt(bytes, entry + 0x64))});
    }
    return windows;
}

} // namespace

TEST(HelpFile, IsAHelpFileWithPages) {
    ASSERT_FALSE(helpFiles().empty()) << "cannot read " << MORVICK_HELP_FILE;
    EXPECT_GE(pageNames().size(), 8u);
    for (const char* sitemap : {"/morvick.hhc", "/morvick.hhk"})
        EXPECT_EQ(helpFiles().count(sitemap), 1u) << sitemap;
}

TEST(HelpFile, TheContentsListEveryPageAndOnlyPagesOfTheFile) {
    std::set<std::string> listed;
    for (const auto& entry : sitemapEntries(page("morvick.hhc"))) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(brokenLink(entry.second), "");
        std::string name = entry.second.substr(0, entry.second.find('#'));
        std::vector<std::string> titles = elements(page(name), "title");
        // The contents call each page by its own title.
        EXPECT_EQ(titles.size() == 1 ? visibleText(titles[0]) : "", entry.first);
        listed.insert(name);
    }
    for (const std::string& name : pageNames())
        EXPECT_EQ(listed.count(name), 1u) << name << " is not in the contents";
}

TEST(HelpFile, EveryIndexEntryLeadsToAPlaceInTheFile) {
    std::vector<std::pair<std::string, std::string>> entries = sitemapEntries(page("morvick.hhk"));
    EXPECT_GE(entries.size(), 50u);
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.first);
        EXPECT_FALSE(entry.first.empty());
        EXPECT_EQ(brokenLink(entry.second), "");
    }
}

TEST(HelpFile, EveryLinkBetweenPagesResolves) {
    for (const std::string& name : pageNames()) {
        for (const std::string& link : attributeValues(page(name), "href")) {
            SCOPED_TRACE(name + " links to " + link);
            EXPECT_EQ(brokenLink(link), "");
        }
    }
}

TEST(HelpFile, TheKeysPageShowsEveryKeyWithItsMenuItem) {
    ASSERT_EQ(resources().accelerators.size(), 7u);
    for (const Accelerator& accelerator : resources().accelerators) {
        SCOPED_TRACE(accelerator.key);
        std::string menuText;
        for (const MenuItem& item : resources().menuItems)
            if (item.command == accelerator.command)
                menuText = item.text;
        bool shown = false;
        for (const auto& row : tableRows("keys.htm"))
            if (contains(row.second, "<kbd>" + accelerator.key + "</kbd>") &&
                contains(row.first, menuText))
                shown = true;
        EXPECT_TRUE(shown) << "no row of keys.htm holds the key" +
                                  (menuText.empty() ? "" : " and " + menuText);
    }
}

TEST(HelpFile, TheKeysPageShowsEveryMenuItemWithItsMenuAndKey) {
    ASSERT_EQ(resources().menuItems.size(), 8u);
    for (const MenuItem& item : resources().menuItems) {
        SCOPED_TRACE(item.popup + " > " + item.text);
        bool shown = false;
        for (const auto& row : tableRows("keys.htm"))
            if (contains(row.first, item.popup) && contains(row.first, item.text) &&
                (item.key.empty() || contains(row.second, "<kbd>" + item.key + "</kbd>")))
                shown = true;
        EXPECT_TRUE(shown);
    }
}

TEST(HelpFile, ThePreferencesPageNamesEveryFieldOfTheDialog) {
    ASSERT_EQ(resources().preferencesLabels.size(), 11u);
    std::string text = visibleText(page("preferences.htm"));
    for (const std::string& label : resources().preferencesLabels)
        EXPECT_TRUE(contains(text, label)) << label;
}

TEST(HelpFile, TheTroubleshootingPageQuotesEveryMessage) {
    ASSERT_GE(messages().size(), 20u);
    std::string text = visibleText(page("troubleshooting.htm"));
    for (const auto& message : messages())
        EXPECT_TRUE(contains(text, fixedPart(message.second))) << message.first;
}

TEST(HelpFile, TheTroubleshootingPageQuotesTheInstallersMessages) {
    std::map<std::string, std::string> installer =
        readTextDefines(MORVICK_TOOLS_DIR "/morvick.nsi",
                        {"RUNNING_MESSAGE", "SETUP_RUNNING_MESSAGE", "NO_RIGHTS_MESSAGE"});
    ASSERT_EQ(installer.size(), 3u);
    for (const auto& message : installer)
        EXPECT_TRUE(contains(visibleText(page("troubleshooting.htm")), message.second))
            << message.first;
}

TEST(HelpFile, TheIndexHasAnEntryForEveryKeyMenuItemFieldFileAndMessage) {
    std::set<std::string> names;
    for (const auto& entry : sitemapEntries(page("morvick.hhk")))
        names.insert(entry.first);
    std::vector<std::string> wanted = {"morvicklog.txt", "morvick.cfg", "morvickhelp.chm"};
    for (const Accelerator& accelerator : resources().accelerators)
        wanted.push_back(accelerator.key);
    for (const MenuItem& item : resources().menuItems)
        wanted.push_back(item.text);
    for (const std::string& label : resources().preferencesLabels)
        wanted.push_back(label);
    for (const auto& message : messages())
        wanted.push_back(fixedPart(message.second));
    for (const std::string& name : wanted)
        EXPECT_EQ(names.count(name), 1u) << name;
}

// Search is a tab of the help viewer only when the file's window definition turns it on;
// the index behind it must be compiled in as well.
TEST(HelpFile, ItsWindowHasTheContentsIndexAndSearchTabsAndTheFullTextIndexIsIn) {
    const uint32_t TRI_PANE = 0x20, SEARCH_TAB = 0x400;
    std::vector<HelpWindow> windows = helpWindows();
    ASSERT_EQ(windows.size(), 1u) << "no window definition in the file";
    EXPECT_EQ(windows[0].name, "main");
    EXPECT_EQ(windows[0].navigationStyle & TRI_PANE, TRI_PANE);
    EXPECT_EQ(windows[0].navigationStyle & SEARCH_TAB, SEARCH_TAB);
    EXPECT_EQ(windows[0].contents, "morvick.hhc");
    EXPECT_EQ(windows[0].index, "morvick.hhk");
    EXPECT_GT(page("$FIftiMain").size(), 1000u) << "no full-text index";
}

TEST(HelpFile, EveryPictureAPageShowsIsInTheFile) {
    int pictures = 0;
    for (const std::string& name : pageNames()) {
        for (const std::string& picture : attributeValues(page(name), "src")) {
            SCOPED_TRACE(name + " shows " + picture);
            EXPECT_EQ(page(picture).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
            pictures++;
        }
    }
    // The counting screen, the startup screen and the six dialogs.
    EXPECT_GE(pictures, 7);
}

// The words people look for: each is in the index and leads to a page that holds it.
TEST(HelpFile, TheIndexFindsTheWordsUsersSearchWith) {
    const char* words[] = {"pedal",   "foot switch", "clicker",       "keyboard",
                           "install", "uninstall",   "upgrade",       "portable",
                           "backup",  "Excel",       "spreadsheet",   "daily",
                           "weekly",  "hourly",      "several doors", "start with Windows",
                           "limit",   "restart",     "Alt+Tab",       "keys stopped counting"};
    std::map<std::string, std::string> entries;
    for (const auto& entry : sitemapEntries(page("morvick.hhk")))
        entries[lowered(entry.first)] = entry.second;
    for (const char* word : words) {
        SCOPED_TRACE(word);
        auto found = entries.find(lowered(word));
        ASSERT_NE(found, entries.end()) << "not in the index";
        std::string target = found->second.substr(0, found->second.find('#'));
        EXPECT_TRUE(contains(lowered(visibleText(page(target))), lowered(word)))
            << found->second << " does not hold the word";
    }
}
