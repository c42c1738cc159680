/*
 * Counts feature use in a fixed record of words and turns that record into a short text code. The
 * overloads without a record act on the one given to setCurrentCounters and do nothing while it is
 * null; the pointer is not owned, so it must be replaced before its record goes away. Encoding
 * first stores a checksum in the record, then sends each word bit by bit through a writer that
 * forms the letters.
 */
#include "usage/UsageCounters.h"

namespace kv::usage {

namespace {

UsageCounters* g_current = nullptr;

// Packs bits least significant first into 5-bit groups and spells them out.
class CodeWriter {
public:
    explicit CodeWriter(size_t limit) : m_limit(limit) {}

    void bit(bool one) {
        if (one)
            m_group |= 1u << m_bits;
        if (++m_bits == 5) {
            // The dash is added just before the next letter, at text positions 5, 11, 17 and so
            // on, so a code never ends in one. Text stops growing at the limit, which is how
            // fits() detects a code that is too long.
            if (m_text.size() < m_limit && m_text.size() % 6 == 5)
                m_text.push_back('-');
            if (m_text.size() < m_limit)
                m_text.push_back(kCodeAlphabet[m_group]);
            m_group = 0;
            m_bits = 0;
        }
    }

    // The code and its terminating zero fit in `limit` bytes.
    bool fits() const { return m_text.size() < m_limit; }
    const std::string& text() const { return m_text; }

private:
    size_t m_limit;
    std::string m_text;
    uint32_t m_group = 0;
    int m_bits = 0;
};

} // namespace

void setCurrentCounters(UsageCounters* counters) { g_current = counters; }

void countUse(UsageCounters& counters, int word) {
    // Word numbers outside 0 to 43 are ignored.
    if (word >= 0 && size_t(word) < UsageCounters::kWords)
        counters.words[size_t(word)] += 1u;
}

void countUse(int word) {
    if (g_current != nullptr)
        countUse(*g_current, word);
}

void logHelpRequest(UsageCounters& counters, uint32_t value) {
    uint32_t& count = counters.words[word::HelpRequests];
    // The count before its increment picks the slot: 0 writes word 38 and 4 writes word 42. Later
    // requests raise only the count.
    if (count < 5)
        counters.words[word::FirstHelpRequest + count] = value;
    count += 1u;
}

void logHelpRequest(uint32_t value) {
    if (g_current != nullptr)
        logHelpRequest(*g_current, value);
}

uint32_t platformCode(const platform::OsVersion& version) {
    using Family = platform::OsVersion::Family;
    switch (version.family) {
    case Family::WindowsNT:
        return 9;
    case Family::Windows9x:
        return version.minor == 0 ? 5 : 7;
    case Family::Other:
        break;
    }
    // Release 6.1 gives 2 * 1537 + 11 = 3085. Release 0.0 would give 11, so these codes stay above
    // the fixed 5, 7 and 9.
    return 2 * (version.major * 256 + version.minor) + 11;
}

void refreshFixedWords(UsageCounters& counters, uint32_t lineCount, uint32_t code) {
    counters.words[word::LineCount] = lineCount;
    counters.words[word::Platform] = code;
}

std::optional<std::string> encodeUsage(UsageCounters& counters, size_t limit) {
    uint32_t checksum = 0;
    // The XOR covers words 0 to 42 and leaves out the checksum's own word, so encoding an
    // unchanged record again gives the same code. It must be stored before the loop below, which
    // encodes it as well.
    for (int i = 0; i < word::Checksum; ++i)
        checksum ^= counters.words[size_t(i)];
    counters.words[word::Checksum] = checksum;

    CodeWriter out(limit);
    for (uint32_t value : counters.words) {
        // k one-bits give the size class; 3k value bits follow.
        uint64_t v = value;
        uint64_t step = 1;
        int k = 0;
        // Each class starts where the previous one ends: 0 has k = 0, 1 to 8 have k = 1, 9 to 72
        // have k = 2. For 10, taking off 1 and then 8 leaves 1 with k = 2, so the bits are 110 and
        // then 100000. The largest 32-bit values reach k = 11, where step is 2^33, hence the
        // 64-bit variables.
        while (v >= step && k < 11) {
            v -= step;
            ++k;
            step *= 8;
        }
        for (int i = 0; i < k; ++i)
            out.bit(true);
        out.bit(false);
        for (int i = 0; i < 3 * k; ++i)
            out.bit(i < 64 && ((v >> i) & 1u) != 0);
    }
    // Four zero bits complete a last group holding one to four bits. If nothing is pending, they
    // stay unwritten and add no letter.
    for (int i = 0; i < 4; ++i)
        out.bit(false);
    if (!out.fits())
        return std::nullopt;
    return out.text();
}

} // namespace kv::usage
