#pragma once

#include "printing/PrintSurface.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::printing {

// A signed integer as the printouts show it: decimals after a ".", at least
// one digit before it, "," every three integer digits, "-" in front of a
// negative value, then "$" when asked, padded on the left with spaces to
// width characters (0: no padding).
std::string numberText(int64_t value, int width, int decimals, bool dollar);
void drawNumber(PrintSurface& surface, int x, int y, int64_t value, int width, int decimals,
                bool dollar);

// A catalog page number as the printouts show it: plain digits, no
// grouping ("1087", not "1,087").
inline std::string pageText(int page) {
    return std::to_string(page);
}

// Wraps s into lines of at most chars characters, cutting at the last
// blank that fits (the blank is dropped) or, without one, after chars
// characters. Draws line i at (x, y + i * lineHeight) when draw is set and
// returns the number of lines; an empty text is one line.
int wrapText(PrintSurface* surface, int lineHeight, std::string_view s, int x, int chars, int y,
             bool draw);
// The same for each paragraph of s; paragraphs end at a carriage return,
// and a line feed right after it is skipped.
int wrapParagraphs(PrintSurface* surface, int lineHeight, std::string_view s, int x, int chars,
                   int y, bool draw);

// Line counts only, for pagination.
inline int countWrapped(std::string_view s, int chars) {
    return wrapText(nullptr, 0, s, 0, chars, 0, false);
}
inline int countParagraphs(std::string_view s, int chars) {
    return wrapParagraphs(nullptr, 0, s, 0, chars, 0, false);
}

} // namespace kv::printing
