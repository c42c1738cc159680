/*
 * Encodes the lookup tables of the searches: index, pages, sub-categories and similar words. The
 * first three pair a table of 16-bit starts with a table of variable-length data, while the
 * similar words form one stream to be read from its beginning. Item lists of the index are folded
 * by encodeItemRuns; pages fold theirs into a simpler run of first item and count. Tables are
 * stored in out after the last check has passed, so a failed call leaves out as it was.
 */
#include "formats/SearchTableWriter.h"

#include "common/ByteWriter.h"
#include "itemdb/CategoryTables.h"
#include "itemdb/IndexTables.h"
#include "itemdb/PageTables.h"
#include "itemdb/SimilarWords.h"

#include <algorithm>

namespace kv::build {

namespace idx = itemdb::indextable;

namespace {

bool fits16(size_t value) {
    return value <= 0xFFFF;
}

} // namespace

std::vector<uint8_t> encodeItemRuns(std::vector<itemdb::ItemIndex> items) {
    // The argument is a copy, so sorting and merging repeats leaves the caller's list alone. An
    // empty list yields no bytes and so no LastRun mark; writeIndexTables writes NoItems for that
    // case instead.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    common::ByteWriter w;
    size_t i = 0;
    while (i < items.size()) {
        size_t j = i + 1;
        while (j < items.size() && items[j] == items[j - 1] + 1 && j - i < idx::MaxRunCount)
            ++j;
        const uint32_t count = static_cast<uint32_t>(j - i);
        // Items 7, 5, 6, 9 become two runs: first item 5 with HasCount and a count byte of 3, then
        // 9 alone with LastRun. The flags share the word with the item index, which therefore must
        // not pass FirstMask.
        uint16_t word = static_cast<uint16_t>(items[i] & idx::FirstMask);
        if (j == items.size())
            word |= idx::LastRun;
        if (count > 1)
            word |= idx::HasCount;
        w.u16(word);
        if (count > 1 && count < idx::LongCount) {
            w.u8(static_cast<uint8_t>(count));
        } else if (count > 1) {
            // A long count takes two bytes, low seven bits first: 300 is LongCount + 44, then 2,
            // as 2 * 128 + 44 = 300.
            w.u8(static_cast<uint8_t>(idx::LongCount + count % 128));
            w.u8(static_cast<uint8_t>(count / 128));
        }
        i = j;
    }
    return w.take();
}

std::optional<std::string> writeIndexTables(const std::vector<IndexEntrySpec>& entries,
                                            TableSet& out, uint16_t& headingCount) {
    if (entries.size() >= 0xFFFF)
        return "too many index entries";
    common::ByteWriter offsets, texts, listOffsets, lists, headings;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        offsets.u16(static_cast<uint16_t>(texts.size()));
        texts.u8(e.heading ? idx::HeadingFlag : 0);
        texts.bytes(e.text);
        // Checked after the text is added, so that the next start offset, or the closing one after
        // the loop, fits in 16 bits.
        if (!fits16(texts.size()))
            return "index entry texts pass 65,535 bytes at entry " + std::to_string(k);
        if (e.heading)
            headings.u16(static_cast<uint16_t>(k));
        if (e.items.empty()) {
            listOffsets.u16(idx::NoItems);
            continue;
        }
        // A larger index would lose its high bits in the word of its run.
        for (auto item : e.items)
            if (item > idx::FirstMask)
                return "index entry " + std::to_string(k) + " lists an item index above 16383";
        if (!fits16(lists.size() + 1))
            return "index item lists pass 65,535 bytes at entry " + std::to_string(k);
        listOffsets.u16(static_cast<uint16_t>(lists.size()));
        lists.bytes(encodeItemRuns(e.items));
    }
    offsets.u16(static_cast<uint16_t>(texts.size()));
    // Each heading wrote one 16-bit entry number, so half the byte count is the number of
    // headings.
    headingCount = static_cast<uint16_t>(headings.size() / 2);
    out[idx::Offsets] = offsets.take();
    out[idx::Entries] = texts.take();
    out[idx::Headings] = headings.take();
    out[idx::ListOffsets] = listOffsets.take();
    out[idx::Lists] = lists.take();
    return std::nullopt;
}

std::optional<std::string> writePageTables(const std::vector<std::vector<itemdb::ItemIndex>>& pages,
                                           TableSet& out) {
    common::ByteWriter starts, records;
    uint32_t recordCount = 0;
    for (auto items : pages) {
        if (!fits16(recordCount))
            return "page records pass 65,535";
        starts.u16(static_cast<uint16_t>(recordCount));
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        size_t i = 0;
        while (i < items.size()) {
            size_t j = i + 1;
            // The count has one byte, so 300 consecutive items make a run of 255 and one of 45.
            while (j < items.size() && items[j] == items[j - 1] + 1 && j - i < 255)
                ++j;
            records.u16(items[i]);
            records.u8(static_cast<uint8_t>(j - i));
            ++recordCount;
            i = j;
        }
    }
    if (!fits16(recordCount))
        return "page records pass 65,535";
    // There is one start more than there are pages: page p owns the records from its start up to
    // the next one, and an empty page shows as two equal starts.
    starts.u16(static_cast<uint16_t>(recordCount));
    out[itemdb::pagetable::Pages] = starts.take();
    out[itemdb::pagetable::Records] = records.take();
    return std::nullopt;
}

std::optional<std::string> writeSubCategoryTables(const std::vector<SubCategorySpec>& subCategories,
                                                  TableSet& out, uint16_t& recordCount) {
    common::ByteWriter offsets, records;
    auto add = [&](char code, const std::string& name,
                   const std::vector<itemdb::ItemIndex>& items) -> std::optional<std::string> {
        if (!fits16(records.size()))
            return "sub-category records pass 65,535 bytes at \"" + name + "\"";
        if (name.find('\0') != std::string::npos)
            return "sub-category name holds a zero byte";
        offsets.u16(static_cast<uint16_t>(records.size()));
        records.u8(static_cast<uint8_t>(code));
        records.cString(name);
        for (auto item : items) {
            // An item equal to the end marker would cut the list short for a reader.
            if (item == itemdb::categorytable::EndOfItems)
                return "sub-category \"" + name + "\" lists the end marker as an item";
            records.u16(item);
        }
        records.u16(itemdb::categorytable::EndOfItems);
        return std::nullopt;
    };
    for (const auto& s : subCategories)
        if (auto error = add(s.code, s.name, s.items))
            return error;
    if (auto error = add(0, "", {}))
        return error;
    recordCount = static_cast<uint16_t>(subCategories.size() + 1);
    out[itemdb::categorytable::Offsets] = offsets.take();
    out[itemdb::categorytable::Records] = records.take();
    return std::nullopt;
}

std::optional<std::string> writeSimilarWords(const std::vector<SimilarWordSpec>& records,
                                             TableSet& out) {
    common::ByteWriter w;
    for (const auto& r : records) {
        if (r.key.empty() || r.key.find('\0') != std::string::npos)
            return "a similar-words key is empty or holds a zero byte";
        w.cString(r.key);
        for (uint16_t word : r.words) {
            if (word >= 0xFF00)
                return "similar word index " + std::to_string(word) + " of \"" + r.key +
                       "\" is too large";
            w.u16(word);
        }
        w.u8(itemdb::similartable::EndOfWords);
    }
    // A zero byte where the next key would start ends the table, which is why an empty key is
    // refused above.
    w.u8(0);
    out[itemdb::similartable::Table] = w.take();
    return std::nullopt;
}

} // namespace kv::build
