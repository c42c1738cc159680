/*
 * Converts text between UTF-8 and Windows-1252 and encodes source lines with inline markup into
 * catalog bytes. The encoder collects ordinary characters in a buffer and converts them with
 * toWindows1252 whenever a style or link code has to be written, so that text and codes reach the
 * output in source order. Link targets pass through the resolver first and are then converted like
 * other text. The current style outlives a call, so the lines of one entry need to go through the
 * same encoder in order.
 */
#include "catalogfile/TreeMarkup.h"

#include "catalog/CatalogFormat.h"
#include "formats/NumberText.h"

#include <array>
#include <utility>

namespace kv::build {

namespace {

// The characters of 0x80..0x9F in Windows-1252 (0 where the code is unused;
// 0x80 itself is kept out: the catalog text uses it as the style code).
constexpr std::array<char32_t, 32> kHighControls = {
    0,      0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes the UTF-8 sequence starting at s[i] and moves i past the bytes it read. The caller must
// make sure that i is below s.size().
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    // The lead byte gives the number of continuation bytes, for example 2 for 0xE2. A continuation
    // byte in lead position gets -1 and is refused.
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // Checking the length here keeps the reads in the loop below inside s when the text ends in
    // the middle of a sequence.
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size())
        return std::nullopt;
    // The mask keeps the payload bits of the lead byte: E2 80 9A starts as 0x2, becomes 0x80 and
    // ends as 0x201A.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto c = static_cast<unsigned char>(s[i++]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = cp << 6 | (c & 0x3F);
    }
    return cp;
}

} // namespace

std::optional<std::string> toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto cp = nextCodePoint(utf8, i);
        // Tabs and line feeds fall under 32, so they are refused too; callers pass text without
        // line breaks.
        if (!cp || *cp < 32 || *cp == 0x7F)
            return std::nullopt;
        if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
            out.push_back(static_cast<char>(*cp));
            continue;
        }
        // The position in the table gives the byte: U+2019 stands at index 18 and becomes 0x92.
        // Code points 0x80 to 0x9F are not in the table and are refused, as is the euro sign,
        // whose byte 0x80 is taken.
        size_t k = 0;
        while (k < kHighControls.size() && kHighControls[k] != *cp)
            ++k;
        if (k == kHighControls.size() || *cp == 0)
            return std::nullopt;
        out.push_back(static_cast<char>(0x80 + k));
    }
    return out;
}

std::string fromWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Three bytes are enough, since the largest value passed in is U+FFFD. 0xE9 becomes C3 A9.
    auto put = [&out](char32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the range test.
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            put(kHighControls[b - 0x80] ? kHighControls[b - 0x80] : 0xFFFD);
        else
            put(b);
    }
    return out;
}

// Writes the code directly to out, so pending text must be flushed before the call, or it would
// land behind the style change.
void MarkupEncoder::selectStyle(int style, std::string& out) {
    auto code = catalog::styleCode(style);
    out.push_back(static_cast<char>(code[0]));
    out.push_back(static_cast<char>(code[1]));
    m_style = style;
}

std::optional<std::string> MarkupEncoder::encodeLine(std::string_view line, std::string& out) {
    std::string plain; // source characters waiting for conversion
    // Codes bypass this conversion because toWindows1252 would refuse the style byte. With nothing
    // pending it adds nothing.
    auto flush = [&]() -> std::optional<std::string> {
        auto bytes = toWindows1252(plain);
        if (!bytes)
            return "text that the catalog cannot hold (a control character, a character "
                   "outside Windows-1252, or broken UTF-8): \"" +
                   plain + "\"";
        out += *bytes;
        plain.clear();
        return std::nullopt;
    };

    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // A backslash before another character, or at the end of the line, stays an ordinary
        // backslash.
        if (c == '\\' && i + 1 < line.size() &&
            std::string_view("{}[]\\").find(line[i + 1]) != std::string_view::npos) {
            plain.push_back(line[i + 1]);
            i += 2;
        } else if (c == '{') {
            size_t close = line.find('}', i);
            if (close == std::string_view::npos)
                return std::string("a style \"{\" is not closed");
            std::string_view code = line.substr(i + 1, close - i - 1);
            if (auto e = flush())
                return e;
            if (code == "!") {
                // A character from 1 to 64 after the bare code would be read as a style.
                if (close + 1 >= line.size() || static_cast<unsigned char>(line[close + 1]) <= 64)
                    return std::string("\"{!}\" must be followed by a letter");
                out.push_back(static_cast<char>(catalog::kStyleCode));
                m_style = catalog::kFallbackStyle;
            } else {
                const auto number =
                    code.size() <= 2
                        ? parseNumberIn<unsigned>(code, 0, unsigned(catalog::kStyleCount - 1))
                        : std::nullopt;
                if (!number)
                    return "\"{" + std::string(code) + "}\" is not a style (0 to 63, or !)";
                const int style = int(*number);
                // Link styles are written just by the link branch below, which also supplies the
                // target and its end mark.
                if (catalog::isLinkStyle(style))
                    return std::string("styles 21 and 22 are for links: write [[TARGET|TEXT]]");
                selectStyle(style, out);
            }
            i = close + 1;
        } else if (c == '[' && line.substr(i, 2) == "[[") {
            size_t close = line.find("]]", i);
            if (close == std::string_view::npos)
                return std::string("a link \"[[\" is not closed");
            // The inside of a link is not scanned for markup, so braces and backslashes in its
            // text stay literal.
            std::string_view inside = line.substr(i + 2, close - i - 2);
            size_t bar = inside.find('|');
            if (bar == std::string_view::npos)
                return std::string("a link needs \"[[TARGET|TEXT]]\"");
            std::string_view target = inside.substr(0, bar);
            std::string_view text = inside.substr(bar + 1);
            int style = catalog::kLinkStyleLarge;
            // A second bar splits off the style: "a|b|22" gives target "a", text "b" and the small
            // link style.
            if (size_t bar2 = text.find('|'); bar2 != std::string_view::npos) {
                std::string_view which = text.substr(bar2 + 1);
                if (which == "22")
                    style = catalog::kLinkStyleSmall;
                else if (which != "21")
                    return "a link's style is 21 or 22, not \"" + std::string(which) + "\"";
                text = text.substr(0, bar2);
            }
            if (text.empty())
                return std::string("a link needs visible text");
            std::string error;
            auto resolved = m_resolve(target, error);
            if (!resolved)
                return error;
            // The end mark separates target from visible text in the output, so one inside the
            // target would cut it short.
            if (resolved->find(catalog::kLinkEnd) != std::string::npos)
                return std::string("a link target cannot hold '~'");
            if (auto e = flush())
                return e;
            // Remembered because selectStyle overwrites m_style; the style is written again after
            // the link text.
            int before = m_style;
            selectStyle(style, out);
            plain = *resolved;
            plain.push_back(catalog::kLinkEnd);
            plain += text;
            if (auto e = flush())
                return e;
            selectStyle(before, out);
            i = close + 2;
        } else {
            // Multi-byte characters are copied byte by byte. The markup characters are ASCII and
            // cannot occur inside such a sequence, so a flush never splits one.
            plain.push_back(c);
            ++i;
        }
    }
    return flush();
}

} // namespace kv::build
