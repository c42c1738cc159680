#pragma once

#include "search/SearchMode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kv::search {

// What the keyword search keeps for one catalog, in one block of bytes:
// every item's search text (the description's words, then the index
// entries'; a mode-0 text is the description part), for every word of the
// bank and mode the items whose text holds it, the searchable words sorted
// by their upper-case spelling, for every run of one to three letters A-Z
// the sorted words that contain it (and for a single letter those words as
// a bit set too), and every item's place in the order of
// the results list's description sort.
//
// The catalog compiler writes the block beside the tables (bytes()); the
// program then uses it in place. Without one it is built from the tables,
// which costs a pass over every item. Arrays are in the byte order of the
// machine that made them; a block of the other order, of other tables, or
// whose sections do not fit is refused. Damaged contents give wrong
// answers at worst, never a read outside the block: every table of starts
// is checked to ascend within its values when the block is attached.
class KeptSearchData {
public:
    // From the installed tables.
    static std::shared_ptr<const KeptSearchData> build();
    // Over a block that build() made from tables like the installed ones
    // (the bytes must outlive the object); null when it is refused.
    static std::shared_ptr<const KeptSearchData> view(std::span<const uint8_t> bytes);

    std::span<const uint8_t> bytes() const { return m_bytes; }

    uint32_t itemCount() const { return m_items; }
    // Searchable words: groups 1 and 2, at most 0xFFFF.
    uint32_t wordCount() const { return m_words; }

    // The texts of one mode as plain pointers, for loops over many items
    // (a store through a 64-bit item set could otherwise alias the spans'
    // sizes and make every call load them again).
    struct Texts {
        const uint32_t* start = nullptr;
        const uint16_t* descriptionLength = nullptr; // null: whole texts
        const uint16_t* values = nullptr;
        uint32_t items = 0;

        std::span<const uint16_t> operator()(uint32_t item) const {
            if (item >= items)
                return {};
            const uint32_t first = start[item];
            const uint32_t end = descriptionLength
                                     ? std::min(first + descriptionLength[item], start[item + 1])
                                     : start[item + 1];
            return {values + first, end - first};
        }
    };
    Texts texts(SearchMode mode) const {
        return {m_textStart.data(),
                mode == SearchMode::DescriptionsOnly ? m_descriptionLength.data() : nullptr,
                m_text.data(), m_items};
    }
    std::span<const uint16_t> text(uint32_t item, SearchMode mode) const {
        return texts(mode)(item);
    }
    size_t textValues(SearchMode mode) const { return m_textValues[slot(mode)]; }
    // Ascending items of a word below listedWords() (every word of the
    // bank, at most 0xFFFF); a text value past them has no list.
    std::span<const uint16_t> items(uint32_t word, SearchMode mode) const {
        return list(m_postStart[slot(mode)], m_post[slot(mode)], word);
    }
    uint32_t listedWords() const { return m_listed; }
    size_t postings(SearchMode mode) const { return m_post[slot(mode)].size(); }

    // The sorted words: spelling (upper case) and word index of each place.
    size_t sortedCount() const { return m_order.size(); }
    std::string_view spelling(size_t place) const;
    uint16_t wordAt(size_t place) const { return m_order[place]; }
    // The places, ascending, of the words whose spelling contains the one
    // to three letters A-Z; empty for anything else.
    std::span<const uint16_t> withLetters(std::string_view letters) const;
    // The words that hold a letter A-Z, as bits by word index (bit i of
    // element i / 32); empty for anything else.
    std::span<const uint32_t> wordsWithLetter(char letter) const;

    // The item's place in the ascending description order (lines compared
    // as byte strings, first then second then third; equal ones by item).
    uint16_t descriptionRank(uint32_t item) const {
        return item < m_rank.size() ? m_rank[item] : uint16_t(0xFFFF);
    }

private:
    static size_t slot(SearchMode mode) { return mode == SearchMode::DescriptionsOnly ? 0 : 1; }
    // Starts are checked to ascend within their values when the block is
    // attached.
    static std::span<const uint16_t> list(std::span<const uint32_t> starts,
                                          std::span<const uint16_t> values, size_t i) {
        if (i + 1 >= starts.size())
            return {};
        return values.subspan(starts[i], starts[i + 1] - starts[i]);
    }
    bool attach(std::span<const uint8_t> bytes);

    std::vector<uint8_t> m_owned; // a block built here
    std::span<const uint8_t> m_bytes;
    uint32_t m_items = 0;
    uint32_t m_words = 0;
    uint32_t m_listed = 0;
    size_t m_textValues[2] = {0, 0};
    std::span<const uint32_t> m_textStart;
    std::span<const uint16_t> m_text;
    std::span<const uint16_t> m_descriptionLength;
    std::span<const uint32_t> m_postStart[2];
    std::span<const uint16_t> m_post[2];
    std::span<const uint16_t> m_order;
    std::span<const uint32_t> m_spellingStart;
    std::span<const uint8_t> m_spellings;
    std::span<const uint32_t> m_letterStart;
    std::span<const uint16_t> m_letterPlaces;
    std::span<const uint16_t> m_rank;
    std::span<const uint32_t> m_letterWords;
};

// The kept work for the installed tables: the source's block when it
// belongs to them, else one built from them; made once per installed
// source and shared.
std::shared_ptr<const KeptSearchData> keptSearchData();

} // namespace kv::search
