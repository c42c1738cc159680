/*
 * Packs the words of the bank into one pool of text and writes the offset and length of each word
 * in index order. Words are placed longest first and looked for in the pool, so that a shorter one
 * can share bytes already there. On an error out is left untouched. wordBankLess gives callers the
 * order in which to sort a group of words before passing it in.
 */
#include "formats/WordBankWriter.h"

#include "common/ByteWriter.h"
#include "itemdb/TableIds.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

namespace kv::build {

bool wordBankLess(const std::string& a, const std::string& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    // With an equal beginning the shorter word comes first, as "bolt" before "Bolts"; the byte
    // comparison below then leaves just identical words equal.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

WordBankResult writeWordBank(const std::vector<std::string>& words, TableSet& out) {
    WordBankResult result;
    std::string pool;
    std::unordered_map<std::string, uint32_t> placed;
    common::ByteWriter offsets;
    std::vector<uint8_t> lengths;

    // Longer words first, so shorter ones can be found inside them.
    std::vector<size_t> order(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return words[a].size() > words[b].size(); });
    std::vector<uint32_t> offsetOf(words.size());
    for (size_t i : order) {
        const std::string& w = words[i];
        if (w.empty() || w.size() > 255) {
            result.error = "word of length " + std::to_string(w.size()) + " cannot be stored";
            return result;
        }
        // A repeated word takes the place found earlier without another search of the pool.
        if (auto it = placed.find(w); it != placed.end()) {
            offsetOf[i] = it->second;
            continue;
        }
        // The match may also span two words: with "AB" and "CD" in the pool, "BC" is found at
        // offset 1.
        size_t at = std::string_view(pool).find(w);
        if (at == std::string::npos) {
            at = pool.size();
            pool += w;
        }
        offsetOf[i] = static_cast<uint32_t>(at);
        placed.emplace(w, static_cast<uint32_t>(at));
        if (at > 0xFFFF) {
            result.error = "word text passes 65536 bytes";
            return result;
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        offsets.u16(static_cast<uint16_t>(offsetOf[i]));
        lengths.push_back(static_cast<uint8_t>(words[i].size()));
    }
    if (pool.size() > 65536) {
        result.error = "word text passes 65536 bytes";
        return result;
    }
    out[itemdb::table::WordOffsets] = offsets.take();
    out[itemdb::table::WordLengths] = std::move(lengths);
    out[itemdb::table::WordText] = std::vector<uint8_t>(pool.begin(), pool.end());
    result.textLength = static_cast<uint32_t>(pool.size());
    return result;
}

} // namespace kv::build
