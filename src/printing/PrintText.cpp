/*
 * Formats numbers and breaks text into lines of a fixed number of characters. Counting and drawing
 * run through the same wrapping loop, so a layout made from the counts gets the very lines drawn
 * later, as long as both passes use the same width. Paragraph wrapping passes each paragraph to
 * the line wrapper and moves y down by the lines so far.
 */
#include "printing/PrintText.h"

#include "common/NumberFormat.h"

namespace kv::printing {

std::string numberText(int64_t value, int width, int decimals, bool dollar) {
    const std::string digits = (dollar ? "$" : "") + common::formatNumber(value, decimals, true);
    const size_t pad =
        width > 0 && digits.size() < size_t(width) ? size_t(width) - digits.size() : 0;
    return std::string(pad, ' ') + digits;
}

void drawNumber(PrintSurface& surface, int x, int y, int64_t value, int width, int decimals,
                bool dollar) {
    surface.text(x, y, numberText(value, width, decimals, dollar));
}

int wrapText(PrintSurface* surface, int lineHeight, std::string_view s, int x, int chars, int y,
             bool draw) {
    if (chars < 1)
        chars = 1;
    const size_t width = static_cast<size_t>(chars);
    int lines = 0;
    auto emit = [&](std::string_view line) {
        if (draw && surface != nullptr)
            surface->text(x, y + lines * lineHeight, std::string(line));
        ++lines;
    };
    while (s.size() > width) {
        // The last blank that leaves at most `chars` characters before it.
        size_t cut = s.substr(0, width + 1).rfind(' ');
        // With 5 characters, "hello world" is searched as "hello " and cut at 5, giving "hello"
        // and "world".
        if (cut == std::string_view::npos) {
            emit(s.substr(0, width));
            s.remove_prefix(width);
        } else {
            emit(s.substr(0, cut));
            s.remove_prefix(cut + 1);
        }
    }
    emit(s);
    return lines;
}

int wrapParagraphs(PrintSurface* surface, int lineHeight, std::string_view s, int x, int chars,
                   int y, bool draw) {
    int total = 0;
    while (true) {
        const size_t cr = s.find('\r');
        const std::string_view paragraph = s.substr(0, cr);
        total += wrapText(surface, lineHeight, paragraph, x, chars, y + total * lineHeight, draw);
        if (cr == std::string_view::npos)
            break;
        s.remove_prefix(cr + 1);
        // A text ending in a carriage return goes round once more with nothing left, which counts
        // as one more empty line.
        if (!s.empty() && s.front() == '\n')
            s.remove_prefix(1);
    }
    return total;
}

} // namespace kv::printing
