#pragma once

#include <cstdint>
#include <string_view>

namespace kv::itemdb {

// The word bank: tables 1001 (16-bit offset of each word in 1003), 1002
// (one length byte per word) and 1003 (pooled word text, no terminators,
// words may share bytes). Indexes 0..G1-1 are description words, the next G2
// index-only words, the rest words no search matches; ascending without
// regard to case inside each group.
//
// Encoded text, read between a start and an end:
//   0x80..0xFF + next byte   word: d = (b0 - 0x80) * 256 + b1; index d / 3;
//                            d % 3: 0 nothing, 1 a blank, 2 ", " follows
//   0x20..0x7E               that character
//   0x00..0x1F               one of the 32 fixed substrings below
//   0x7F                     end of line
inline constexpr const char* kFixedSubstrings[32] = {
    "& ",   "- ",   "500", ". ",   "**",  "'s ",  "w/",     "/10",  "100", "#29995", "000",
    "00",   "120 ", "125", "93/95 ", "/50", "/20", "1/2",   " x ",  "30 ", "/12",    "), ",
    "( ",   "60 ",  "for ", "of ", "and ", "The ", "in ", "the ", "to ", "with "};
inline constexpr uint8_t kEndOfLine = 0x7F;
inline constexpr uint8_t kWordFlag = 0x80;

enum class WordSuffix : uint8_t { None = 0, Blank = 1, CommaBlank = 2 };

// The word's bytes in place; empty for an index outside the bank.
std::string_view wordText(uint32_t index);

// Decodes into lineCount buffers of lineWidth bytes, one after the other.
// Every line is zero-terminated and never longer than lineWidth - 1; lines
// the text does not reach are empty; text past the last line is dropped.
void decodeText(const uint8_t* start, const uint8_t* end, char* out, int lineWidth,
                int lineCount);

// The word indexes of the text in order, at most max of them.
int extractWords(const uint8_t* start, const uint8_t* end, uint16_t* out, int max);

} // namespace kv::itemdb
