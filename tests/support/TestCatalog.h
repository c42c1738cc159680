#pragma once

#include "formats/ItemTableWriter.h"
#include "formats/TableSet.h"

#include <string>
#include <utility>
#include <vector>

namespace kv::testing {

// Builds a small set of embedded tables in code and installs it as the table
// source for the lifetime of the object. Words are placed in their groups in
// bank order; item descriptions are plain text, encoded against those words.
class TestCatalog {
public:
    struct Item {
        build::ItemSpec spec;
        std::string description; // '\n' separates the lines
    };

    std::vector<std::string> group1; // description words
    std::vector<std::string> group2; // index-only words
    std::vector<std::string> group3; // unsearchable words
    std::vector<Item> items;         // any order; sorted by number on build
    std::vector<std::pair<itemdb::ItemNumber, std::string>> shortDescriptions;

    // Adjusts the built tables before they are installed (drop one, say).
    build::TableSet tables;

    TestCatalog() = default;
    ~TestCatalog();
    TestCatalog(const TestCatalog&) = delete;
    TestCatalog& operator=(const TestCatalog&) = delete;

    // Adds an item with this number, description and unit price; returns
    // its fields to adjust.
    build::ItemSpec& addItem(itemdb::ItemNumber number, const std::string& description,
                             uint32_t price = 100);

    // Writes every table and the header; returns the writers' error, if any.
    std::string build();
    // Installs the tables as the process-wide source.
    void install();
    // build() and install() in one; fails the test on a writer error.
    void buildAndInstall();

    // The word index of a word after build().
    uint32_t wordIndex(const std::string& word) const;
    std::vector<std::string> bank; // all words in index order, after build()
};

} // namespace kv::testing
