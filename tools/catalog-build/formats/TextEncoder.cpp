/*
 * Turns text into its encoded form in one pass from left to right. At the start of a run of
 * letters and digits the whole run is looked up; if the bank lacks it, the run goes out piece by
 * piece as fragments or plain characters. words() splits text by the same character test, so a
 * bank built from its results holds words in the shape that encode() asks for.
 */
#include "formats/TextEncoder.h"

#include "itemdb/WordBank.h"

#include <cctype>
#include <cstring>

namespace kv::build {

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Longest fixed fragment that starts at text[pos], as its code.
std::optional<uint8_t> fixedAt(std::string_view text, size_t pos) {
    std::optional<uint8_t> best;
    size_t bestLength = 0;
    for (uint8_t code = 0; code < 32; ++code) {
        const char* s = itemdb::kFixedSubstrings[code];
        const size_t n = std::strlen(s);
        // A match must be strictly longer to win, so on equal length the lower code stays, and an
        // empty fragment is not chosen.
        if (n > bestLength && text.compare(pos, n, s) == 0) {
            best = code;
            bestLength = n;
        }
    }
    return best;
}

} // namespace

std::vector<std::string_view> TextEncoder::words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && isWordChar(text[j]))
            ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<std::vector<uint8_t>> TextEncoder::encode(std::string_view text) const {
    std::vector<uint8_t> out;
    size_t i = 0;
    bool atWordStart = true;
    while (i < text.size()) {
        const char c = text[i];
        if (isWordChar(c) && atWordStart) {
            size_t j = i;
            while (j < text.size() && isWordChar(text[j]))
                ++j;
            if (auto index = m_lookup(text.substr(i, j - i))) {
                uint32_t suffix = 0;
                if (text.compare(j, 2, ", ") == 0) {
                    suffix = 2;
                    j += 2;
                } else if (j < text.size() && text[j] == ' ') {
                    suffix = 1;
                    j += 1;
                }
                // The suffix is the remainder of a division by 3: index 100 with a blank gives
                // 301, stored as kWordFlag | 1 and 0x2D. The fifteen bits allow indexes up to
                // 10922.
                const uint32_t d = *index * 3 + suffix;
                if (d > 0x7FFF)
                    return std::nullopt;
                out.push_back(static_cast<uint8_t>(itemdb::kWordFlag | (d >> 8)));
                out.push_back(static_cast<uint8_t>(d & 0xFF));
                i = j;
                atWordStart = true;
                continue;
            }
        }
        if (c == '\n') {
            out.push_back(itemdb::kEndOfLine);
            ++i;
            atWordStart = true;
            continue;
        }
        if (auto code = fixedAt(text, i)) {
            const size_t n = std::strlen(itemdb::kFixedSubstrings[*code]);
            out.push_back(*code);
            // After a fragment that ends in a letter or digit, the rest of the run is not looked
            // up.
            atWordStart = !isWordChar(text[i + n - 1]);
            i += n;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        // Values below 0x20 serve as fragment codes, so a raw control character would be read as
        // one.
        if (b < 0x20 || b >= 0x7F)
            return std::nullopt;
        out.push_back(b);
        atWordStart = !isWordChar(c);
        ++i;
    }
    return out;
}

} // namespace kv::build
