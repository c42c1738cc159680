/*
 * Converts text between Windows-1252 bytes and Qt strings, one character at a time. Both
 * directions share one table for bytes 0x80 to 0x9F: toQString indexes it and fromQString searches
 * it.
 */
#include "platform/qt/TextCodec.h"

#include <array>

namespace kv::platform::qt {

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// Windows-1252 bytes 0x80 to 0x9F; the rest match Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178};

} // namespace

QString toQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char ch : text) {
        // Where char is signed, 0xE9 would be negative and fail the range test without this cast.
        auto c = static_cast<unsigned char>(ch);
        out.append(QChar(c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char16_t(c)));
    }
    return out;
}

std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text.at(i).unicode();
        // A character beyond the 16-bit range is one character: one '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        // U+0080 to U+009F are left out because those bytes stand for other characters; U+0085,
        // for example, ends as '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char byte = '?';
        // U+201C is found at index 19 and gives 0x93. U+FFFD is barred from matching, since
        // several undefined bytes share it, and stays '?'.
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u && u != kUndefined) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        out += byte;
    }
    return out;
}

} // namespace kv::platform::qt
