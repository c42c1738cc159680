/*
 * Turns word groups and plain-text items into encoded tables held in memory and points the global
 * table source at them. build() works in a fixed order: the bank first, since the encoder looks
 * words up by their position in it, then the item tables, and the header last, from the counts and
 * the text length of the earlier steps. install() only hands over a pointer, so the tables must
 * stay alive while they are in use.
 */
#include "TestCatalog.h"

#include "formats/TextEncoder.h"
#include "formats/WordBankWriter.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::testing {

// The global source points into this object, so it is cleared before the tables go away.
TestCatalog::~TestCatalog() { itemdb::CatalogTables::global().setSource(nullptr); }

build::ItemSpec& TestCatalog::addItem(itemdb::ItemNumber number, const std::string& text,
                                      uint32_t price) {
    Item item;
    item.spec.number = number;
    item.spec.price = price;
    item.description = text;
    items.push_back(item);
    // The reference points into the vector, so a later addItem() may invalidate it; adjust the
    // fields first.
    return items.back().spec;
}

uint32_t TestCatalog::wordIndex(const std::string& word) const {
    // A word that is not in the bank gives bank.size(), one past the last valid index.
    auto it = std::find(bank.begin(), bank.end(), word);
    return static_cast<uint32_t>(it - bank.begin());
}

std::string TestCatalog::build() {
    auto sorted = [](std::vector<std::string> g) {
        std::sort(g.begin(), g.end(), build::wordBankLess);
        return g;
    };
    bank.clear();
    // Sorting stays within a group, so with 2 and 3 words in the first two groups, group3 starts
    // at index 5.
    for (auto* g : {&group1, &group2, &group3}) {
        auto s = sorted(*g);
        bank.insert(bank.end(), s.begin(), s.end());
    }
    auto bankResult = build::writeWordBank(bank, tables);
    if (bankResult.error)
        return *bankResult.error;

    build::TextEncoder encoder([this](std::string_view w) -> std::optional<uint32_t> {
        auto it = std::find(bank.begin(), bank.end(), w);
        if (it == bank.end())
            return std::nullopt;
        return static_cast<uint32_t>(it - bank.begin());
    });
    std::vector<build::ItemSpec> specs;
    auto ordered = items;
    std::sort(ordered.begin(), ordered.end(),
              [](const Item& a, const Item& b) { return a.spec.number < b.spec.number; });
    for (auto& item : ordered) {
        auto encoded = encoder.encode(item.description);
        if (!encoded)
            return "cannot encode: " + item.description;
        item.spec.description = *encoded;
        specs.push_back(item.spec);
    }
    if (auto error = build::writeItemTables(specs, tables))
        return *error;
    if (auto error = build::writeShortDescriptions(shortDescriptions, tables))
        return *error;

    itemdb::TableHeader header;
    header.itemCount = static_cast<uint16_t>(specs.size());
    header.wordGroup1 = static_cast<uint16_t>(group1.size());
    header.wordGroup2 = static_cast<uint16_t>(group2.size());
    header.wordGroup3 = static_cast<uint16_t>(group3.size());
    header.wordTextLength = static_cast<uint16_t>(bankResult.textLength);
    header.itemTableCount = 16;
    header.shortDescriptionCount = static_cast<uint16_t>(shortDescriptions.size());
    build::writeTableHeader(header, tables);
    return {};
}

void TestCatalog::install() { itemdb::CatalogTables::global().setSource(&tables); }

void TestCatalog::buildAndInstall() {
    std::string error = build();
    // ASSERT_EQ leaves the function on a mismatch, so tables with an error are not installed.
    ASSERT_EQ(error, "");
    install();
}

} // namespace kv::testing
