#include "search/WordLookup.h"

#include "common/AsciiCase.h"
#include "itemdb/SimilarWords.h"
#include "search/WordBankView.h"
#include "search/WordFinder.h"

#include <algorithm>

namespace kv::search {

namespace {


bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters before the first wildcard.
std::string_view literalPrefix(std::string_view pattern) {
    return pattern.substr(0, std::min(pattern.find_first_of("*?"), pattern.size()));
}

} // namespace

bool globMatch(std::string_view pattern, const char* text, size_t length) {
    // Greedy walk that returns to the last star on a mismatch: the same
    // answer as trying every tail at every star, without the blow-up.
    size_t p = 0, t = 0;
    size_t starP = std::string_view::npos, starT = 0;
    while (t < length) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || common::asciiUpper(pattern[p]) == common::asciiUpper(text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> pluralForms(std::string_view pattern) {
    const std::string p(pattern);
    const size_t n = p.size();
    if (n >= 1 && p[n - 1] == 'F')
        return {p.substr(0, n - 1) + "VES"};
    if (n >= 2 && p[n - 2] == 'F' && p[n - 1] == 'E')
        return {p.substr(0, n - 2) + "VES"};
    if (n >= 2 && p[n - 1] == 'Y' && isLetter(p[n - 2]) && !isVowel(common::asciiUpper(p[n - 2])))
        return {p.substr(0, n - 1) + "IES"};
    return {p + "S", p + "ES"};
}

WordLookupResult lookupWordPattern(std::string_view pattern, uint32_t searchable, bool similar,
                                   const WordFinder* finder) {
    // Indexes found, with repeats: one alone gives a word node.
    uint32_t foundCount = 0;
    uint32_t firstFound = 0;
    std::vector<uint16_t> found;
    auto add = [&](uint16_t index) {
        if (foundCount++ == 0)
            firstFound = index;
        found.push_back(index);
    };

    std::vector<std::string> spellings{std::string(pattern)};
    if (similar) {
        itemdb::SimilarWordsReader reader;
        while (auto record = reader.next())
            if (globMatch(pattern, record->key))
                for (uint32_t j = 0; j < record->wordCount(); ++j)
                    add(record->wordAt(j));
        auto forms = pluralForms(pattern);
        spellings.insert(spellings.end(), forms.begin(), forms.end());
    }

    WordBankView bank;
    auto test = [&](uint32_t index) {
        std::string_view w = bank.word(index);
        for (const auto& s : spellings)
            if (globMatch(s, w)) {
                add(static_cast<uint16_t>(index));
                return;
            }
    };
    searchable = std::min<uint32_t>(searchable, 0xFFFF);
    if (finder != nullptr) {
        // Every spelling begins with the common part of their literal prefixes.
        std::string_view common = literalPrefix(spellings[0]);
        for (const auto& s : spellings) {
            std::string_view lp = literalPrefix(s);
            size_t k = 0;
            while (k < common.size() && k < lp.size() && common[k] == lp[k])
                ++k;
            common = common.substr(0, k);
        }
        finder->forEachWithPrefix(common, searchable, test);
    } else {
        for (uint32_t i = 0; i < searchable; ++i)
            test(i);
    }

    WordLookupResult result;
    if (foundCount == 0) {
        result.error = pattern.find_first_of("*?") != std::string_view::npos
                           ? kNoPatternMatchMessage
                           : kNoWordMessage;
    } else if (foundCount == 1) {
        result.node = std::make_unique<WordNode>(static_cast<uint16_t>(firstFound));
    } else {
        WordSet set(searchable);
        for (uint16_t i : found)
            set.insert(i);
        result.node = std::make_unique<WordSetNode>(std::move(set));
    }
    return result;
}

} // namespace kv::search
