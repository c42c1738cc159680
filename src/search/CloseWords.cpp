/*
 * Ranks the words of the bank by how few edits separate them from a mistyped word. closeWords()
 * measures each candidate with editDistance(), whose cap lets it give up early on distant words,
 * then sorts the survivors and drops repeated spellings until the limit is reached.
 */
#include "search/CloseWords.h"

#include "search/WordBankView.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kv::search {

namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr size_t kMaxLength = 40; // query words are at most 39 letters

} // namespace

int editDistance(std::string_view a, std::string_view b, int cap) {
    const int la = static_cast<int>(std::min(a.size(), kMaxLength));
    const int lb = static_cast<int>(std::min(b.size(), kMaxLength));
    // Closing a length gap takes at least that many inserts or deletes, so the table need not be
    // filled.
    if (std::abs(la - lb) > cap)
        return cap + 1;
    // Three rows of the table are enough for neighbour swaps.
    std::array<int, kMaxLength + 1> before{}, previous{}, row{};
    for (int j = 0; j <= lb; ++j)
        previous[size_t(j)] = j;
    for (int i = 1; i <= la; ++i) {
        row[0] = i;
        int best = row[0];
        for (int j = 1; j <= lb; ++j) {
            const char x = upper(a[size_t(i - 1)]);
            const char y = upper(b[size_t(j - 1)]);
            int d = std::min({previous[size_t(j)] + 1, row[size_t(j - 1)] + 1,
                              previous[size_t(j - 1)] + (x == y ? 0 : 1)});
            // A swap of neighbours costs 1 on top of the cell two rows and two columns back: for
            // "teh" and "the" the last cell takes before[1] + 1 = 1, where replacements would give
            // 2.
            if (i > 1 && j > 1 && x == upper(b[size_t(j - 2)]) && upper(a[size_t(i - 2)]) == y)
                d = std::min(d, before[size_t(j - 2)] + 1);
            row[size_t(j)] = d;
            best = std::min(best, d);
        }
        // Later rows cannot fall below this row's minimum, not even through a swap, because a
        // replacement here already costs as little as the swap would.
        if (best > cap)
            return cap + 1;
        before = previous;
        previous = row;
    }
    return std::min(previous[size_t(lb)], cap + 1);
}

std::vector<std::string> closeWords(const WordBankView& bank, std::string_view word,
                                    uint32_t searchable, size_t limit) {
    struct Found {
        int distance;
        int lengthGap;
        std::string text;
    };
    std::vector<Found> found;
    // editDistance() reads at most kMaxLength letters, so a longer word would be judged by its
    // beginning alone.
    if (word.empty() || word.size() >= kMaxLength || limit == 0)
        return {};
    const int cap = word.size() <= 4 ? 1 : 2;
    for (uint32_t i = 0; i < searchable; ++i) {
        const std::string_view w = bank.word(i);
        if (w.empty())
            continue;
        const int d = editDistance(word, w, cap);
        // Distance 0 is the word itself, perhaps in other case, and no correction.
        if (d > cap || d == 0)
            continue;
        std::string lower(w);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        found.push_back({d, std::abs(int(w.size()) - int(word.size())), std::move(lower)});
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.distance != y.distance)
            return x.distance < y.distance;
        if (x.lengthGap != y.lengthGap)
            return x.lengthGap < y.lengthGap;
        return x.text < y.text;
    });
    std::vector<std::string> out;
    for (const Found& f : found) {
        if (std::find(out.begin(), out.end(), f.text) != out.end())
            continue;
        out.push_back(f.text);
        if (out.size() == limit)
            break;
    }
    return out;
}

} // namespace kv::search
