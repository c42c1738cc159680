/*
 * Turns a target text into entry positions and reduces entry text to plain characters. The first
 * character picks the kind of lookup, then digits are tried as a position, and the rest goes to
 * the catalog as a name. A failed lookup doesn't fall through to the next kind, so an all-digit
 * target of up to ten digits is not tried as a name.
 */
#include "catalog/EntryLookup.h"

#include "catalog/CatalogFormat.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/ItemNumbers.h"

#include <algorithm>
#include <cctype>

namespace kv::catalog {

namespace {

std::optional<int64_t> digitsValue(std::string_view s) {
    // Ten digits, at most 9999999999, fit int64_t without overflow, but callers must still compare
    // with INT32_MAX before narrowing.
    if (s.empty() || s.size() > 10 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

} // namespace

std::vector<EntryPosition> resolveEntryTarget(CatalogTextFile& catalog, std::string_view target) {
    if (target.empty())
        return {};
    if (target[0] == kLinkItem) {
        auto number = itemdb::parseItemNumber(target.substr(1));
        return number ? catalog.entriesForItem(CatalogTextFile::keyOf(*number))
                      : std::vector<EntryPosition>{};
    }
    if (target[0] == kLinkNumbered) {
        auto n = digitsValue(target.substr(1));
        if (!n || *n > INT32_MAX)
            return {};
        EntryPosition p = catalog.targetByNumber(int32_t(*n));
        return p == kNoEntry ? std::vector<EntryPosition>{} : std::vector<EntryPosition>{p};
    }
    if (auto position = digitsValue(target)) {
        if (*position <= INT32_MAX && catalog.readNode(int32_t(*position), nullptr))
            return {int32_t(*position)};
        return {};
    }
    EntryPosition p = catalog.findTarget(target);
    return p == kNoEntry ? std::vector<EntryPosition>{} : std::vector<EntryPosition>{p};
}

std::string plainEntryText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == 13)
            continue;
        if (c != kStyleCode) {
            out += static_cast<char>(c);
            continue;
        }
        int style = kFallbackStyle;
        // The style byte is one-based, so 3 gives style 2; a byte out of range is not consumed
        // here.
        if (i + 1 < text.size() && uint8_t(text[i + 1]) >= 1 && uint8_t(text[i + 1]) <= kStyleCount)
            style = uint8_t(text[++i]) - 1;
        if (isLinkStyle(style)) {
            size_t end = text.find(kLinkEnd, i + 1);
            // Stops on the end mark, which the loop's ++i then passes; without a mark the rest of
            // the text is dropped.
            i = end == std::string_view::npos ? text.size() : end;
        }
    }
    return out;
}

} // namespace kv::catalog
