#pragma once

#include <string_view>

namespace kv::search {

// The comparison of the word bank's and the category list's find boxes:
// typed text against a row's word, character by character without regard
// to case, the first difference deciding; a prefix is less than the longer
// text; when equal without regard to case, the first position that differs
// in case decides, the lower-case character being the greater. Returns
// <0, 0 or >0.
int compareFindText(std::string_view typed, std::string_view word);

// The first row whose word is not less than the typed text (upper-cased
// first), for rows given in ascending order by `wordAt`; the last row when
// the text is greater than every word, 0 for no rows.
template <typename WordAt> size_t findTopRow(std::string_view typed, size_t rows, WordAt&& wordAt);

} // namespace kv::search

#include <string>

namespace kv::search {

template <typename WordAt> size_t findTopRow(std::string_view typed, size_t rows, WordAt&& wordAt) {
    std::string upper(typed);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    size_t lo = 0, hi = rows;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareFindText(upper, wordAt(mid)) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (rows == 0)
        return 0;
    return lo < rows ? lo : rows - 1;
}

} // namespace kv::search
