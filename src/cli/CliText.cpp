/*
 * Turns single-byte catalog text into what a terminal or a JSON reader expects, and fills words
 * into lines. The functions keep no state; each builds a new string from its argument. messageUtf8
 * lets isUtf8 decide between passing a text through and converting it. jsonString touches ASCII
 * characters alone, so it gives the same result before or after toUtf8, but toUtf8 must run just
 * once on a text: a second pass would encode the bytes of the first again.
 */
#include "cli/CliText.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace kv::cli {

std::string toUtf8(const std::string& text) {
    // 0x80..0x9F are the only bytes that differ from Latin-1.
    static const uint16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The table covers 32 byte values; outside it the byte is its own code point. 0x80 gives
        // high[0] = 0x20AC, 0xE9 stays 0xE9.
        const uint32_t cp = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // 0x20AC becomes E2 82 AC. Three bytes are enough, as no table entry is above 0xFFFF.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// Every byte of text belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one
            // above 0x9F a surrogate; 0xF0 and 0xF4 below are limited in the same way.
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // i is below size() here, so the subtraction cannot wrap. A sequence cut off by the end of
        // the text fails before its bytes are read.
        if (text.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::string messageUtf8(const std::string& text) { return isUtf8(text) ? text : toUtf8(text); }

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string wrapText(const std::string& text, size_t indent, size_t width) {
    const std::string margin(indent, ' ');
    std::string out;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n')
            ++i;
        // Only trailing blanks were left, so there is no word to add.
        if (i == start)
            break;
        const std::string_view word(text.data() + start, i - start);
        // The 1 is the blank before the word. With indent 2 and width 10, "abc" takes "defg"
        // (2+3+1+4 = 10) but not "defgh" (11). An empty line takes a word of any length.
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += margin + line + '\n';
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
    }
    if (!line.empty())
        out += margin + line + '\n';
    return out;
}

} // namespace kv::cli
