#pragma once

#include "formats/TableSet.h"
#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// Writers of the tables the searches read: the index (1007, 1008, 1013,
// 1018, 1019), the pages (1009, 1010), the sub-categories (1016, 1017) and
// the similar words (1022). The layouts are those described in the readers'
// headers in src/itemdb. Each returns an error message when the data does
// not fit its format.

struct IndexEntrySpec {
    bool heading = false;
    std::vector<uint8_t> text;            // encoded text, one line
    std::vector<itemdb::ItemIndex> items; // any order; repeats merge
};

// The run list of a set of items: ascending, consecutive items folded into runs.
std::vector<uint8_t> encodeItemRuns(std::vector<itemdb::ItemIndex> items);

// The headings are listed in table 1013 in entry order, which is their
// alphabetical order when the entries are given sorted. Returns the number
// of headings through `headingCount`.
std::optional<std::string> writeIndexTables(const std::vector<IndexEntrySpec>& entries,
                                            TableSet& out, uint16_t& headingCount);

// pages[p] lists the items on page slot p (pages[0] is normally empty).
std::optional<std::string> writePageTables(const std::vector<std::vector<itemdb::ItemIndex>>& pages,
                                           TableSet& out);

struct SubCategorySpec {
    char code = 0;
    std::string name;
    std::vector<itemdb::ItemIndex> items; // in the order given
};

// Appends the end record (code 0, empty name, no items); the record count,
// end record included, goes to `recordCount`.
std::optional<std::string> writeSubCategoryTables(const std::vector<SubCategorySpec>& subCategories,
                                                  TableSet& out, uint16_t& recordCount);

struct SimilarWordSpec {
    std::string key;
    std::vector<uint16_t> words; // word indexes
};

std::optional<std::string> writeSimilarWords(const std::vector<SimilarWordSpec>& records,
                                             TableSet& out);

} // namespace kv::build
