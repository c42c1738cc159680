/*
 * Turns encoded catalog text into fixed-width lines and looks up single words in the pooled word
 * tables. Each lookup or decode takes hold of the three word tables for its own duration.
 * Extracting word indexes needs no tables, because the index is part of the encoded bytes.
 */
#include "itemdb/WordBank.h"

#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"

#include <cstring>

namespace kv::itemdb {

namespace {

// The three word tables held for the life of one operation.
struct WordTables {
    TableHold offsets{table::WordOffsets};
    TableHold lengths{table::WordLengths};
    TableHold text{table::WordText};
    uint32_t words = tableHeader().wordCount();

    std::string_view word(uint32_t index) const {
        // Word 5 needs 12 bytes of offsets and 6 of lengths; a table that is too short gives an
        // empty word.
        if (index >= words || 2 * size_t(index) + 2 > offsets.size() || index >= lengths.size())
            return {};
        // High byte first: 0x01 0x02 is offset 258.
        uint32_t offset = uint32_t(offsets.data()[2 * index]) << 8 | offsets.data()[2 * index + 1];
        uint32_t length = lengths.data()[index];
        if (size_t(offset) + length > text.size())
            return {};
        return {reinterpret_cast<const char*>(text.data()) + offset, length};
    }
};

} // namespace

std::string_view wordText(uint32_t index) {
    WordTables tables;
    return tables.word(index);
}

void decodeText(const uint8_t* start, const uint8_t* end, char* out, int lineWidth,
                int lineCount) {
    if (lineWidth <= 0 || lineCount <= 0)
        return;
    WordTables tables;
    int line = 0;
    int column = 0;
    char* current = out;
    auto append = [&](const char* s, size_t n) {
        if (line >= lineCount)
            return;
        // Stops one short of the width to leave room for the terminator; the rest of an overlong
        // line is dropped.
        for (size_t i = 0; i < n && column < lineWidth - 1; ++i)
            current[column++] = s[i];
    };
    auto endLine = [&]() {
        if (line >= lineCount)
            return;
        current[column] = 0;
        ++line;
        column = 0;
        current = out + size_t(line) * size_t(lineWidth);
    };

    for (const uint8_t* p = start; p < end && line < lineCount; ++p) {
        const uint8_t b = *p;
        if (b >= kWordFlag) {
            if (p + 1 >= end)
                break;
            // Bytes 0x81 0x06 give d = 262: word 87, followed by a blank.
            const uint32_t d = uint32_t(b - kWordFlag) << 8 | p[1];
            ++p;
            std::string_view w = tables.word(d / 3);
            append(w.data(), w.size());
            if (d % 3 == 1)
                append(" ", 1);
            else if (d % 3 == 2)
                append(", ", 2);
        } else if (b == kEndOfLine) {
            endLine();
        } else if (b >= 0x20) {
            const char c = static_cast<char>(b);
            append(&c, 1);
        } else {
            // b is below 0x20 here, so it stays within the 32 entries.
            const char* s = kFixedSubstrings[b];
            append(s, std::strlen(s));
        }
    }
    // Terminates the line in progress, then leaves the remaining ones empty.
    while (line < lineCount)
        endLine();
}

int extractWords(const uint8_t* start, const uint8_t* end, uint16_t* out, int max) {
    int n = 0;
    // Steps over one-byte codes. The largest index, 32767 / 3 = 10922, fits 16 bits.
    for (const uint8_t* p = start; p + 1 < end && n < max; ++p) {
        if (*p >= kWordFlag) {
            out[n++] = static_cast<uint16_t>((uint32_t(*p - kWordFlag) << 8 | p[1]) / 3);
            ++p;
        }
    }
    return n;
}

} // namespace kv::itemdb
