#pragma once

#include "common/ItemSet.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv::search {

// One index entry as the Index page and the searches see it.
struct IndexEntryText {
    bool heading = false;
    bool hasItems = false; // table 1018 names a run list
    std::string text;      // decoded into one line of 100 bytes, when asked for
};

inline constexpr int kIndexLineWidth = 100;

// Entry k of the index (0 <= k < E); an entry out of range or damaged reads
// as a sub-entry without items or text.
IndexEntryText indexEntryText(uint32_t k, bool wantText);

// Adds the items of entry k's run list to the set.
void addIndexEntryItems(common::ItemSet& set, uint32_t k);

// Adds every item of a run list to the set (items beyond its size are
// dropped); returns how many were not in it yet.
uint32_t addRunItems(common::ItemSet& set, std::span<const uint8_t> runList);

// The index collation, typed text against an entry's text: characters that
// are not printable, apostrophes, double quotes and commas are skipped on
// both sides; the rest compare upper-cased, with "/" and "-" read as a
// blank. The typed text ending first is less (equal when both end), the
// entry ending first makes it greater. Returns <0, 0 or >0.
int compareIndexText(std::string_view typed, std::string_view entry);

// The find box of the Index page: a binary search of the headings list
// (table 1013) for the typed text; returns the entry number of the heading
// to scroll to the top (the last heading when the text is greater than all),
// or -1 without headings.
int32_t findIndexHeading(std::string_view typed);

} // namespace kv::search
