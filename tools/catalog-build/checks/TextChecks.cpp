// The checks of the catalog's texts: every description word in the word
// bank, and no entry sentence repeated in many entries.
#include "checks/CatalogCheck.h"
#include "formats/TextEncoder.h"
#include "formats/WordBankWriter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_set>

namespace kv::build {

namespace {

// More entries than this sharing one sentence reads as filler.
constexpr size_t kSentenceLimit = 20;
// Shorter sentences (headings, "Call for a quote.") may repeat freely.
constexpr size_t kSentenceMinWords = 4;

// Misses are first gathered per family and word, then sorted and reported, so a word that many
// items of one family share gives one finding with a count.
void checkWordBank(const CheckSource& source, std::vector<BuildError>& findings) {
    // The set compares whole words exactly, so a word that differs from the bank's only in case
    // counts as missing.
    const std::unordered_set<std::string> bank(source.catalog.words.begin(),
                                               source.catalog.words.end());
    // Families are known here by address, which says nothing of their order in the source. The
    // stored value is the family's position, and the sort below needs it to give the same report
    // order on every run.
    std::map<const Family*, size_t> familyOrder;
    for (const auto& f : source.families())
        familyOrder.emplace(&f, familyOrder.size());
    struct Missing {
        const Family* family;
        int line;
        std::string word;
        size_t items;
        itemdb::ItemNumber first;
    };
    std::vector<Missing> missing;
    // Holds a position in missing rather than a pointer, because the vector may move its elements
    // as it grows.
    std::map<std::pair<const Family*, std::string>, size_t> seen;
    for (const auto& d : source.items())
        for (int l = 0; l < 3; ++l)
            for (auto w : TextEncoder::words(d.lines[l])) {
                // Words the bank cannot need are passed over: one-character words and runs of
                // digits such as "500". Words over the upper limit are not passed over; they are
                // reported below with a message of their own.
                if (w.size() < kMinWordLength || !hasLetter(w) || bank.count(std::string(w)))
                    continue;
                // missing.size() is read before the push_back below, so a new key already names
                // the slot its record is about to take. A word met again on another line of the
                // family stays under the line where it was first found.
                auto [it, added] =
                    seen.emplace(std::make_pair(d.family, std::string(w)), missing.size());
                if (added)
                    missing.push_back(
                        {d.family, d.family->text[l].line, std::string(w), 0, d.number});
                ++missing[it->second].items;
            }
    // Being stable, the sort leaves words of the same family and line in the order they were met.
    std::stable_sort(missing.begin(), missing.end(), [&](const Missing& a, const Missing& b) {
        return std::tie(familyOrder[a.family], a.line) < std::tie(familyOrder[b.family], b.line);
    });
    for (const auto& m : missing) {
        const std::string which =
            std::to_string(m.items) + (m.items == 1 ? " item, " : " items, ") +
            itemdb::formatItemNumber(m.first) + (m.items == 1 ? "" : " first");
        findings.push_back(source.at(
            *m.family, m.line,
            m.word.size() > kMaxWordLength
                ? "description word \"" + m.word + "\" is longer than the word bank's " +
                      std::to_string(kMaxWordLength) + " characters (" + which + ")"
                : "description word \"" + m.word + "\" is not in the word bank (" + which + ")"));
    }
}

// The readable text of a compiled entry text: style codes dropped, a link
// reduced to its text.
std::string plainText(std::string_view encoded) {
    std::string out;
    bool inTarget = false;
    for (size_t i = 0; i < encoded.size(); ++i) {
        const auto c = static_cast<uint8_t>(encoded[i]);
        // 0x80 introduces a style code in the byte after it, and both are dropped. The bound check
        // keeps the read of that byte inside the text.
        if (c == 0x80 && i + 1 < encoded.size()) {
            const auto style = static_cast<uint8_t>(encoded[++i]);
            inTarget = style == 22 || style == 23; // the link styles 21 and 22
            continue;
        }
        if (inTarget) {
            // A link's target runs up to and including '~' and is dropped; the characters after it
            // are the link's visible text and are kept.
            inTarget = c != '~';
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Sentences end at '.', '!' or '?' before a blank, and at a paragraph's end.
std::vector<std::string> sentences(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    // Ends the current sentence: it is kept, trimmed of outer blanks, if it has enough words, and
    // the buffer is cleared either way.
    auto flush = [&] {
        size_t words = TextEncoder::words(current).size();
        const size_t b = current.find_first_not_of(' ');
        if (b != std::string::npos && words >= kSentenceMinWords)
            out.push_back(current.substr(b, current.find_last_not_of(' ') - b + 1));
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            continue;
        }
        // Runs of blanks shrink to one, so that sentences differing only in spacing compare equal.
        if (c == ' ' && !current.empty() && current.back() == ' ')
            continue;
        current.push_back(c);
        // The blank is required so that a number such as 4.85 does not end a sentence at its
        // point.
        if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' '))
            flush();
    }
    // Picks up a last sentence that has no closing mark.
    flush();
    return out;
}

void checkSharedSentences(const CheckSource& source, std::vector<BuildError>& findings) {
    const auto& entries = source.tree.compiled.catalog.entries;
    std::map<std::string, std::vector<size_t>> where;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A sentence repeated inside one entry counts once, as the limit is on the number of
        // entries.
        std::set<std::string> own;
        // The line break keeps the body's last sentence from running into the first one of the
        // extra text.
        for (auto& s : sentences(plainText(entries[i].body) + "\n" + plainText(entries[i].extra)))
            if (own.insert(s).second)
                where[s].push_back(i);
    }
    // Entries are visited in ascending order, so the front of a list is the first entry with the
    // sentence. Sorting on it puts the findings in entry order.
    std::vector<std::pair<size_t, std::string>> shared;
    for (const auto& [sentence, list] : where)
        if (list.size() > kSentenceLimit)
            shared.emplace_back(list.front(), sentence);
    std::sort(shared.begin(), shared.end());
    // The position found in the compiled entries is also used in the source tree's entries, so
    // both lists must run in the same order.
    for (const auto& [first, sentence] : shared)
        findings.push_back(source.at(source.tree.tree.entries[first],
                                     "the sentence \"" + sentence + "\" is in " +
                                         std::to_string(where[sentence].size()) +
                                         " entries (at most " + std::to_string(kSentenceLimit) +
                                         "), first \"" + entries[first].title + "\""));
}

} // namespace

std::vector<CatalogCheck> textChecks() {
    return {
        {"word-bank", "every word of every description is in the word bank", checkWordBank},
        {"shared-sentence",
         "no sentence of four or more words is in more than " + std::to_string(kSentenceLimit) +
             " entries",
         checkSharedSentences},
    };
}

} // namespace kv::build
