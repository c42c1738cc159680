/*
 * Turns one query word, possibly with wildcards, into a node over word-bank indexes, or into an
 * error message. When similar words are wanted, the similar-words table adds its indexes first and
 * the plural spellings join the pattern. Words are then compared with the spellings, either one
 * after another over the searchable part of the bank or only at the places a finder offers. Both
 * ways feed one count, one first index and one set, from which the result is chosen at the end.
 */
#include "search/WordLookup.h"

#include "common/AsciiCase.h"
#include "itemdb/SimilarWords.h"
#include "search/WordBankView.h"
#include "search/WordFinder.h"

#include <algorithm>
#include <bit>

namespace kv::search {

namespace {


bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool globMatch(std::string_view pattern, const char* text, size_t length) {
    // Greedy walk that returns to the last star on a mismatch: the same
    // answer as trying every tail at every star, without the blow-up.
    size_t p = 0, t = 0;
    // The last star met and where its run ends so far; npos means no star yet, which makes a
    // mismatch final.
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
            // The star takes one more character and matching restarts behind it: "*AB" on "AAB"
            // fails at the second A, retries from there and succeeds.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars, which accept an empty run, may remain; "AB?" fails on
    // "AB" here.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The first ending that fits decides: "SHELF" gives "SHELVES", "BERRY" gives "BERRIES". "*Y" has
// no letter before the Y and falls through to "*YS" and "*YES".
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
    // Indexes found, counted with repeats: one alone gives a word node.
    searchable = std::min<uint32_t>(searchable, 0xFFFF);
    uint32_t foundCount = 0;
    uint32_t firstFound = 0;
    WordSet found(searchable);
    auto add = [&](uint16_t index) {
        if (foundCount++ == 0)
            firstFound = index;
        found.insert(index);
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
                // One matching spelling is enough; returning after it counts the word once per
                // test, however many spellings fit.
                add(static_cast<uint16_t>(index));
                return;
            }
    };
    if (finder != nullptr) {
        // Each spelling's candidates, each word tested once. A spelling
        // whose words all match the pattern itself ("MICRO*S" beside
        // "MICRO*", "*A*S" beside "*A*") adds nothing and is skipped.
        const WordFinder::Candidates first = finder->candidates(spellings[0]);
        const std::string_view p0 = spellings[0];
        auto subsumed = [&](std::string_view s) {
            if (!first.exact)
                return false;
            // For "MICRO*" the literal part has 5 characters: s must share them and have no
            // wildcard before position 5, so whatever it matches begins with "MICRO" too.
            if (p0.back() == '*' && p0.front() != '*') // "PREFIX*"
                return s.substr(0, p0.size() - 1) == p0.substr(0, p0.size() - 1) &&
                       s.find_first_of("*?") >= p0.size() - 1;
            // "*RUN*": the run inside a literal part of s.
            const std::string_view run = p0.substr(1, p0.size() - 2);
            for (size_t at = s.find(run); at != std::string_view::npos; at = s.find(run, at + 1))
                if (s.substr(at, run.size()).find_first_of("*?") == std::string_view::npos)
                    return true;
            return false;
        };
        std::vector<bool> visited(spellings.size(), false);
        visited[0] = true;
        size_t visits = 1;
        for (size_t i = 1; i < spellings.size(); ++i)
            if (!subsumed(spellings[i])) {
                visited[i] = true;
                ++visits;
            }
        std::vector<uint64_t> seen;
        // Lists of different spellings can overlap, and a word counted twice would turn a single
        // hit into a set; one walk alone goes without the bits. Rounding up gives 65 words two
        // blocks.
        const bool several = visits > 1;
        if (several)
            seen.assign((finder->wordCount() + 63) / 64, 0);
        auto visit = [&](const WordFinder::Candidates& c, bool allMatch) {
            c.forEach([&](size_t place) {
                if (place >= finder->wordCount())
                    return;
                if (several) {
                    uint64_t& bit = seen[place / 64];
                    const uint64_t mask = uint64_t(1) << (place % 64);
                    if (bit & mask)
                        return;
                    bit |= mask;
                }
                // Places follow spelling order, so the limit can only be checked on the word
                // index.
                const uint32_t index = finder->wordAt(place);
                if (index >= searchable)
                    return;
                // Otherwise the word is tested against the full list of spellings, which is why a
                // place already seen can be passed over later.
                if (allMatch)
                    add(static_cast<uint16_t>(index));
                else
                    test(index);
            });
        };
        // "*X*" alone: the letter's words as a whole bit set.
        const auto letterWords = visits == 1 && first.exact && p0.size() == 3 && p0[0] == '*' &&
                                         p0[2] == '*'
                                     ? finder->wordsWithLetter(p0[1])
                                     : std::span<const uint32_t>();
        if (!letterWords.empty()) {
            // A similar word found earlier stays the first; otherwise the lowest set bit supplies
            // it: lowest bit 5 in block 2 means word 69.
            if (foundCount == 0)
                for (size_t i = 0; i < letterWords.size() && i * 32 < searchable; ++i)
                    if (letterWords[i] != 0) {
                        const uint32_t w = static_cast<uint32_t>(
                            i * 32 + static_cast<size_t>(std::countr_zero(letterWords[i])));
                        if (w < searchable)
                            firstFound = w;
                        break;
                    }
            foundCount += found.uniteWithBits(letterWords);
        } else {
            visit(first, first.exact);
        }
        for (size_t i = 1; i < spellings.size(); ++i)
            if (visited[i])
                visit(finder->candidates(spellings[i]), false);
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
        // The count decides, not the size of the set, so one index found twice also ends up in a
        // set node.
        result.node = std::make_unique<WordSetNode>(std::move(found));
    }
    return result;
}

} // namespace kv::search
