// What the help file is checked against, read from the program's own sources, and
// what it is read from: the compiled help file's pages and their text.
#pragma once

#include <map>
#include <string>
#include <vector>

// One entry of the accelerator table: its key as the help names it and its command.
struct Accelerator {
    std::string key;
    std::string command;
};

// One item of the main menu: its popup, its text and its key (empty when it has none).
struct MenuItem {
    std::string popup;
    std::string text;
    std::string key;
    std::string command;
};

struct ResourceTexts {
    std::vector<Accelerator> accelerators;
    std::vector<MenuItem> menuItems;
    // The Preferences dialog's labels and check boxes.
    std::vector<std::string> preferencesLabels;
};

// Reads the accelerator table, the main menu and the Preferences dialog of the script.
ResourceTexts readResourceScript(const std::string& path);

// The quoted texts of the #defines of a header (or the !defines of an installer
// script) whose names begin with one of the prefixes, by name.
std::map<std::string, std::string> readTextDefines(const std::string& path,
                                                   const std::vector<std::string>& prefixes);

// The files of a compiled help file by their path ("/keys.htm", "/#WINDOWS"), with
// their bytes.
std::map<std::string, std::string> readHelpFile(const std::string& path);

// The text a reader sees in a piece of HTML: no tags, entities decoded, runs of white
// space as one space.
std::string visibleText(const std::string& html);

// The pieces of HTML between <tag ...> and </tag>, in order.
std::vector<std::string> elements(const std::string& html, const std::string& tag);

// The values of an attribute (href="...", id="...") throughout a piece of HTML.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute);

// The Name and Local pairs of a table of contents or an index.
std::vector<std::pair<std::string, std::string>> sitemapEntries(const std::string& sitemap);
