#pragma once

#include "TestCatalog.h"
#include "common/ItemSet.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv::testing {

// A TestCatalog with the tables the searches read besides the items and the
// word bank: similar words, index entries, pages and sub-categories. Texts
// are plain and encoded against the bank; items are named by their index.
class SearchCatalog : public TestCatalog {
public:
    struct Similar {
        std::string key;
        std::vector<std::string> words; // bank words
    };
    struct IndexEntry {
        bool heading = false;
        std::string text;
        std::vector<uint16_t> items; // ascending; empty: no run list
    };
    struct SubCategory {
        char code = 0;
        std::string name;
        std::vector<uint16_t> items;
    };

    std::vector<Similar> similar;
    std::vector<IndexEntry> index;
    // pages[p] lists the items of page slot p.
    std::vector<std::vector<uint16_t>> pages;
    std::vector<SubCategory> subCategories; // an end record is added

    // Builds every table and installs them; fails the test on a writer error.
    void buildAll();
    // The same, returning the writers' error (empty when none).
    std::string buildAndInstallAll();

    std::vector<uint8_t> encode(const std::string& text) const;
};

// The members of a set, ascending.
std::vector<uint32_t> members(const common::ItemSet& set);

} // namespace kv::testing
