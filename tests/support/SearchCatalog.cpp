/*
 * Extends the basic test catalog with the search tables and makes the result the active source.
 * The inherited build() must come first, because it fills the word bank that encode() and
 * wordIndex() search and writes the header that is completed here. The similar-word, index, page
 * and sub-category writers then add to the same table set, and a writer error ends the run before
 * install().
 */
#include "SearchCatalog.h"

#include "formats/SearchTableWriter.h"
#include "formats/TextEncoder.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kv::testing {

std::vector<uint8_t> SearchCatalog::encode(const std::string& text) const {
    build::TextEncoder encoder([this](std::string_view w) -> std::optional<uint32_t> {
        auto it = std::find(bank.begin(), bank.end(), w);
        if (it == bank.end())
            return std::nullopt;
        return static_cast<uint32_t>(it - bank.begin());
    });
    auto bytes = encoder.encode(text);
    // EXPECT_TRUE records the failure but does not stop, so a text that cannot be encoded comes
    // back as empty bytes and the build goes on.
    EXPECT_TRUE(bytes.has_value()) << text;
    return bytes.value_or(std::vector<uint8_t>{});
}

void SearchCatalog::buildAll() {
    ASSERT_EQ(buildAndInstallAll(), "");
}

std::string SearchCatalog::buildAndInstallAll() {
    if (std::string error = build(); !error.empty())
        return error;

    std::vector<build::SimilarWordSpec> similarSpecs;
    for (const auto& s : similar) {
        build::SimilarWordSpec spec{s.key, {}};
        for (const auto& w : s.words)
            spec.words.push_back(static_cast<uint16_t>(wordIndex(w)));
        similarSpecs.push_back(spec);
    }
    if (auto error = build::writeSimilarWords(similarSpecs, tables))
        return *error;

    std::vector<build::IndexEntrySpec> entries;
    for (const auto& e : index)
        entries.push_back({e.heading, encode(e.text), e.items});
    uint16_t headingCount = 0;
    if (auto error = build::writeIndexTables(entries, tables, headingCount))
        return *error;
    if (auto error = build::writePageTables(pages, tables))
        return *error;

    std::vector<build::SubCategorySpec> subs;
    for (const auto& s : subCategories)
        subs.push_back({s.code, s.name, s.items});
    uint16_t subCount = 0;
    if (auto error = build::writeSubCategoryTables(subs, tables, subCount))
        return *error;

    // The header is read back and only four counts are changed, so the item and word counts set by
    // build() survive the rewrite.
    itemdb::TableHeader header = itemdb::decodeTableHeader(tables[itemdb::table::Header].data());
    header.pageCount = static_cast<uint16_t>(pages.size());
    header.indexEntryCount = static_cast<uint16_t>(index.size());
    header.indexHeadingCount = headingCount;
    header.subCategoryCount = subCount;
    build::writeTableHeader(header, tables);
    install();
    itemdb::loadTableHeader();
    return {};
}

std::vector<uint32_t> members(const common::ItemSet& set) {
    std::vector<uint32_t> out;
    // Searching again from *i itself would find the same member for ever, hence the + 1.
    for (auto i = set.nextMember(0); i; i = set.nextMember(*i + 1))
        out.push_back(*i);
    return out;
}

} // namespace kv::testing
