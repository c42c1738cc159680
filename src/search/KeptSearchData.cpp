/*
 * Prepares the arrays that searches reuse: item texts, the items of each word, sorted spellings,
 * letter lookups and the description order. build() computes them from the tables and packs them
 * into one block behind a header; attach() checks such a block against the current tables and
 * points the member spans into it. The same path serves a block the table source brings along,
 * through view(). keptSearchData() is the entry point: it returns the cached data until the table
 * generation changes, then prefers the source's block and builds one when that is absent or
 * refused.
 */
#include "search/KeptSearchData.h"

#include "itemdb/CatalogTables.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"
#include "search/QueryNode.h"
#include "search/SearchTextAssembler.h"
#include "search/WordBankView.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace kv::search {

namespace {

constexpr uint32_t kMagic = 0x4B53564B; // "KVSK"
constexpr uint32_t kVersion = 2;
// Reads as another value on a machine of the other byte order, so attach() refuses a block written
// there.
constexpr uint32_t kByteOrder = 0x01020304;
// Letter runs: 26 singles, 26 * 26 pairs, 26 * 26 * 26 triples.
constexpr uint32_t kLetterKeys = 26 + 26 * 26 + 26 * 26 * 26;

// The values index Header::sections, so a changed order changes the stored layout and calls for a
// new kVersion. The endings 0 and 2 name the search mode whose texts the lists cover.
enum Section : uint32_t {
    TextStart,
    Text,
    DescriptionLength,
    PostStart0,
    Post0,
    PostStart2,
    Post2,
    Order,
    SpellingStart,
    Spellings,
    LetterStart,
    LetterPlaces,
    Rank,
    LetterWords,
    SectionCount
};

// Copied to and from the block byte for byte, so field order and sizes are part of the format.
// Section offsets count from the start of the block, and counts are elements, not bytes.
struct Header {
    uint32_t magic;
    uint32_t version;
    uint32_t byteOrder;
    uint32_t items;
    uint32_t words;
    uint32_t textValues0;
    uint32_t textValues2;
    uint32_t listedWords;
    uint64_t fingerprint;
    struct {
        uint32_t offset;
        uint32_t count;
    } sections[SectionCount];
};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Numbers letter runs without gaps, shorter ones first: "A" is 0, "AB" is 26 + 1 = 27, "ABC" is 26
// + 676 + 28 = 730. Letters must be upper-case already; another character, or no letters, gives
// -1.
int letterKey(std::string_view letters) {
    int key = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z')
            return -1;
        key = key * 26 + (c - 'A');
    }
    switch (letters.size()) {
    case 1:
        return key;
    case 2:
        return 26 + key;
    case 3:
        return 26 + 26 * 26 + key;
    default:
        return -1;
    }
}

// Tells one set of tables from another: the header table whole, and the
// size and first and last bytes of every other table the source has.
uint64_t fingerprint() {
    const itemdb::TableSource* source = itemdb::CatalogTables::global().source();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    if (source == nullptr)
        return h;
    auto table = [&](int id) {
        auto bytes = source->find(id);
        // A missing table is mixed in as the largest size, which tells it from a table that is
        // present but empty.
        const uint64_t size = bytes ? bytes->size() : UINT64_MAX;
        mix(reinterpret_cast<const uint8_t*>(&size), sizeof size);
        if (!bytes)
            return;
        // The edge never exceeds the table, so both reads stay inside it: 200 bytes give 0 to 63
        // and 136 to 199, while a table of 40 bytes is read whole, twice.
        const size_t edge = id == itemdb::table::Header ? bytes->size()
                                                        : std::min<size_t>(bytes->size(), 64);
        mix(bytes->data(), edge);
        mix(bytes->data() + bytes->size() - edge, edge);
    };
    for (int i = 0; i < itemdb::table::LowSlots; ++i)
        table(itemdb::table::FirstLowId + i);
    for (int i = 0; i < itemdb::table::HighSlots; ++i)
        table(itemdb::table::FirstHighId + i);
    return h;
}

// Appends arrays at 8-byte boundaries and records them in the header.
class BlockWriter {
public:
    BlockWriter() : m_bytes(sizeof(Header), 0) {}
    // Fetch this anew after add(): growing the vector may move the bytes and leave an older
    // reference dangling.
    Header& header() { return *reinterpret_cast<Header*>(m_bytes.data()); }
    template <typename T> void add(Section s, const std::vector<T>& values) {
        // Rounds up to a multiple of 8, so 157 becomes 160 and 160 stays. The sections are later
        // read in place as 16-bit and 32-bit values, which needs aligned offsets.
        m_bytes.resize((m_bytes.size() + 7) / 8 * 8, 0);
        header().sections[s] = {static_cast<uint32_t>(m_bytes.size()),
                                static_cast<uint32_t>(values.size())};
        const size_t at = m_bytes.size();
        m_bytes.resize(at + values.size() * sizeof(T));
        if (!values.empty())
            std::memcpy(m_bytes.data() + at, values.data(), values.size() * sizeof(T));
    }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

template <typename T>
bool section(const Header& h, std::span<const uint8_t> bytes, Section s, size_t expected,
             std::span<const T>& out) {
    const auto& e = h.sections[s];
    // The offset is compared before it is subtracted, so the difference cannot wrap, and dividing
    // the remaining bytes avoids an overflow that count times size could have. An expected count
    // of SIZE_MAX accepts whatever count fits.
    if (e.offset % alignof(T) != 0 || e.offset > bytes.size() ||
        (bytes.size() - e.offset) / sizeof(T) < e.count ||
        (expected != SIZE_MAX && e.count != expected))
        return false;
    out = {reinterpret_cast<const T*>(bytes.data() + e.offset), e.count};
    return true;
}

// Per-word item lists of one mode: each item once per word, ascending.
void buildLists(const std::vector<uint32_t>& textStart, const std::vector<uint16_t>& text,
              const std::vector<uint16_t>& descriptionLength, bool entries, uint32_t words,
              std::vector<uint32_t>& start, std::vector<uint16_t>& out) {
    // A counting sort in two passes: count the items of each word, turn the counts into starts,
    // then place the items. Counts of 2, 0 and 1 give starts 0, 2, 2, 3, and word w owns
    // out[start[w]] up to, not including, out[start[w + 1]].
    const uint32_t items = static_cast<uint32_t>(textStart.size() - 1);
    std::vector<uint32_t> count(words + 1, 0);
    std::vector<uint32_t> lastItem(words, UINT32_MAX);
    auto eachDistinct = [&](auto&& f) {
        // Reset for each pass; with marks left from the first, the second would skip pairs that
        // were counted and leave slots unfilled.
        std::fill(lastItem.begin(), lastItem.end(), UINT32_MAX);
        for (uint32_t d = 0; d < items; ++d) {
            // Without entries the range ends with the description part, so one stored text serves
            // both modes.
            const uint32_t end = entries ? textStart[d + 1] : textStart[d] + descriptionLength[d];
            for (uint32_t i = textStart[d]; i < end; ++i) {
                const uint16_t w = text[i];
                // Values from `words` up have no list and are passed over. Items are visited one
                // after another, so remembering the last item per word is enough to drop repeats.
                if (w < words && lastItem[w] != d) {
                    lastItem[w] = d;
                    f(w, d);
                }
            }
        }
    };
    eachDistinct([&](uint16_t w, uint32_t) { ++count[w + 1]; });
    start.assign(words + 1, 0);
    for (uint32_t w = 0; w < words; ++w)
        start[w + 1] = start[w] + count[w + 1];
    out.resize(start.back());
    // The next free slot of each word; since items come in ascending order, so do the finished
    // lists.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    eachDistinct([&](uint16_t w, uint32_t d) { out[fill[w]++] = static_cast<uint16_t>(d); });
}

} // namespace

// Computes the sections from the current tables, packs them, and attaches the new object to its
// own block, so built and supplied data are read in the same way.
std::shared_ptr<const KeptSearchData> KeptSearchData::build() {
    const auto& header = itemdb::tableHeader();
    BlockWriter block;

    // Texts: the mode-2 text of every item; its description part is the
    // mode-0 text.
    SearchTextAssembler assembler(SearchMode::WithIndexEntries);
    const uint32_t items = assembler.itemCount();
    std::vector<uint32_t> textStart;
    std::vector<uint16_t> text, descriptionLength;
    textStart.reserve(items + 1);
    descriptionLength.reserve(items);
    uint16_t buffer[kMaxSearchText];
    size_t values0 = 0;
    for (uint32_t d = 0; d < items; ++d) {
        textStart.push_back(static_cast<uint32_t>(text.size()));
        const int n = assembler.assemble(static_cast<itemdb::ItemIndex>(d), buffer);
        // If the text holds no separator, the search ends at buffer + n and the whole text counts
        // as description.
        const uint16_t* sep = std::find(buffer, buffer + n, kTextSeparator);
        descriptionLength.push_back(static_cast<uint16_t>(sep - buffer));
        values0 += static_cast<size_t>(sep - buffer);
        text.insert(text.end(), buffer, buffer + n);
    }
    // One start more than items, so the text of item d is the range from textStart[d] to
    // textStart[d + 1], the last item included.
    textStart.push_back(static_cast<uint32_t>(text.size()));

    // Two word ranges are in use: spellings and letter lookups cover these two groups, the item
    // lists cover wordCount(). Both are capped so that a word index fits 16 bits, and attach()
    // must derive them in the same way or it would refuse the block.
    const uint32_t words =
        std::min<uint32_t>(uint32_t(header.wordGroup1) + header.wordGroup2, 0xFFFF);
    const uint32_t listed = std::min<uint32_t>(header.wordCount(), 0xFFFF);
    std::vector<uint32_t> postStart0, postStart2;
    std::vector<uint16_t> post0, post2;
    buildLists(textStart, text, descriptionLength, false, listed, postStart0, post0);
    buildLists(textStart, text, descriptionLength, true, listed, postStart2, post2);

    // The sorted spellings, ties by word index.
    WordBankView bank;
    std::vector<std::string> spellings(words);
    for (uint32_t i = 0; i < words; ++i) {
        std::string_view w = bank.word(i);
        spellings[i].resize(w.size());
        std::transform(w.begin(), w.end(), spellings[i].begin(), upper);
    }
    // Maps a place in the sorted spellings to a word index. Spellings and LetterPlaces go by
    // place, LetterWords and the item lists by word index; the two must not be mixed.
    std::vector<uint16_t> order(words);
    std::iota(order.begin(), order.end(), uint16_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](uint16_t a, uint16_t b) { return spellings[a] < spellings[b]; });
    std::vector<uint32_t> spellingStart;
    std::vector<uint8_t> pool;
    spellingStart.reserve(words + 1);
    // The spellings are joined without terminators: "AN" and "ANT" give the starts 0, 2 and 5.
    for (uint16_t i : order) {
        spellingStart.push_back(static_cast<uint32_t>(pool.size()));
        pool.insert(pool.end(), spellings[i].begin(), spellings[i].end());
    }
    spellingStart.push_back(static_cast<uint32_t>(pool.size()));

    // Letter runs of one to three letters: each place once per run.
    std::vector<uint32_t> letterCount(kLetterKeys + 1, 0);
    std::vector<uint32_t> lastPlace(kLetterKeys, UINT32_MAX);
    auto eachRun = [&](auto&& f) {
        std::fill(lastPlace.begin(), lastPlace.end(), UINT32_MAX);
        for (uint32_t p = 0; p < words; ++p) {
            const std::string& s = spellings[order[p]];
            for (size_t i = 0; i < s.size(); ++i)
                for (size_t n = 1; n <= 3 && i + n <= s.size(); ++n) {
                    const int key = letterKey(std::string_view(s).substr(i, n));
                    // Longer runs from the same start would contain this character too, so none of
                    // them can have a key.
                    if (key < 0)
                        break;
                    // Drops repeats within one word: "ANNA" yields A, AN, ANN, N, NN, NNA and NA,
                    // its second N and second A being skipped.
                    if (lastPlace[size_t(key)] != p) {
                        lastPlace[size_t(key)] = p;
                        f(uint32_t(key), p);
                    }
                }
        }
    };
    // Count, sum and place as in buildLists(), with letter runs in the part of words and sorted
    // places in the part of items.
    eachRun([&](uint32_t key, uint32_t) { ++letterCount[key + 1]; });
    std::vector<uint32_t> letterStart(kLetterKeys + 1, 0);
    for (uint32_t k = 0; k < kLetterKeys; ++k)
        letterStart[k + 1] = letterStart[k] + letterCount[k + 1];
    std::vector<uint16_t> letterPlaces(letterStart.back());
    std::vector<uint32_t> fill(letterStart.begin(), letterStart.end() - 1);
    eachRun([&](uint32_t key, uint32_t p) { letterPlaces[fill[key]++] = static_cast<uint16_t>(p); });

    // Description order of the results list.
    std::vector<itemdb::ItemRecord> records(items);
    for (uint32_t d = 0; d < items; ++d)
        records[d] = itemdb::readItemRecord(static_cast<itemdb::ItemIndex>(d));
    std::vector<uint32_t> byDescription(items);
    std::iota(byDescription.begin(), byDescription.end(), 0u);
    // Compares the description lines in turn, the first difference deciding. Equal descriptions
    // fall back to the item number, which makes the order the same on each build.
    std::sort(byDescription.begin(), byDescription.end(), [&](uint32_t a, uint32_t b) {
        for (int l = 0; l < itemdb::kDescriptionLines; ++l)
            if (int c = std::strncmp(records[a].description[l], records[b].description[l],
                                     itemdb::kDescriptionWidth))
                return c < 0;
        return a < b;
    });
    std::vector<uint16_t> rank(items);
    // Turns the order around, from item to position: an order of 2, 0, 1 gives item 2 rank 0, item
    // 0 rank 1 and item 1 rank 2.
    for (uint32_t r = 0; r < items; ++r)
        rank[byDescription[r]] = static_cast<uint16_t>(r);

    block.add(TextStart, textStart);
    block.add(Text, text);
    block.add(DescriptionLength, descriptionLength);
    block.add(PostStart0, postStart0);
    block.add(Post0, post0);
    block.add(PostStart2, postStart2);
    block.add(Post2, post2);
    block.add(Order, order);
    block.add(SpellingStart, spellingStart);
    block.add(Spellings, pool);
    block.add(LetterStart, letterStart);
    block.add(LetterPlaces, letterPlaces);
    block.add(Rank, rank);
    // Per letter, the words (by index) that hold it, as bit arrays.
    const size_t letterWords = (size_t(words) + 31) / 32;
    // Holds 26 rows of letterWords elements. With 100 words a row has 4 elements, so word 40
    // containing C sets bit 8 of element 2 * 4 + 1 = 9.
    std::vector<uint32_t> letterBits(26 * letterWords, 0);
    for (uint32_t p = 0; p < words; ++p)
        for (const char c : spellings[order[p]])
            if (c >= 'A' && c <= 'Z')
                letterBits[size_t(c - 'A') * letterWords + order[p] / 32] |= 1u << (order[p] % 32);
    block.add(LetterWords, letterBits);
    // Taken after the last add(), since an earlier reference could point at bytes the vector has
    // left.
    Header& h = block.header();
    h.magic = kMagic;
    h.version = kVersion;
    h.byteOrder = kByteOrder;
    h.items = items;
    h.words = words;
    h.textValues0 = static_cast<uint32_t>(values0);
    h.textValues2 = static_cast<uint32_t>(text.size());
    h.listedWords = listed;
    h.fingerprint = fingerprint();

    auto data = std::make_shared<KeptSearchData>();
    // The block has to reach its final owner before attach(), which points the spans into these
    // very bytes.
    data->m_owned = block.take();
    data->attach(data->m_owned);
    return data;
}

// Uses the bytes where they lie, so they must outlive the returned object. Gives null when the
// block does not match the current tables or its layout does not hold.
std::shared_ptr<const KeptSearchData> KeptSearchData::view(std::span<const uint8_t> bytes) {
    auto data = std::make_shared<KeptSearchData>();
    if (!data->attach(bytes))
        return nullptr;
    return data;
}

// Checks in widening steps: size and alignment, header against tables, section bounds, then the
// starts. Spans may already be set when it fails, so an object that was refused must be dropped,
// as view() does.
bool KeptSearchData::attach(std::span<const uint8_t> bytes) {
    // Section offsets are relative to the block, so they give aligned addresses only if the block
    // itself starts on an 8-byte boundary.
    if (bytes.size() < sizeof(Header) || reinterpret_cast<uintptr_t>(bytes.data()) % 8 != 0)
        return false;
    Header h;
    std::memcpy(&h, bytes.data(), sizeof h);
    const auto& header = itemdb::tableHeader();
    const uint32_t words =
        std::min<uint32_t>(uint32_t(header.wordGroup1) + header.wordGroup2, 0xFFFF);
    const uint32_t listed = std::min<uint32_t>(header.wordCount(), 0xFFFF);
    // The fingerprint is compared last because it reads from the tables, while a mismatch in the
    // plain fields settles the matter at once.
    if (h.magic != kMagic || h.version != kVersion || h.byteOrder != kByteOrder ||
        h.items != header.itemCount || h.words != words || h.listedWords != listed ||
        h.fingerprint != fingerprint())
        return false;
    const size_t items = h.items;
    const bool ok = section(h, bytes, TextStart, items + 1, m_textStart) &&
                    section(h, bytes, Text, h.textValues2, m_text) &&
                    section(h, bytes, DescriptionLength, items, m_descriptionLength) &&
                    section(h, bytes, PostStart0, size_t(listed) + 1, m_postStart[0]) &&
                    section(h, bytes, Post0, SIZE_MAX, m_post[0]) &&
                    section(h, bytes, PostStart2, size_t(listed) + 1, m_postStart[1]) &&
                    section(h, bytes, Post2, SIZE_MAX, m_post[1]) &&
                    section(h, bytes, Order, words, m_order) &&
                    section(h, bytes, SpellingStart, size_t(words) + 1, m_spellingStart) &&
                    section(h, bytes, Spellings, SIZE_MAX, m_spellings) &&
                    section(h, bytes, LetterStart, kLetterKeys + 1, m_letterStart) &&
                    section(h, bytes, LetterPlaces, SIZE_MAX, m_letterPlaces) &&
                    section(h, bytes, Rank, items, m_rank) &&
                    section(h, bytes, LetterWords, 26 * ((size_t(words) + 31) / 32), m_letterWords);
    // Starts ascend and stay within their values (the rank and the word
    // order may hold anything: they only order).
    auto ascending = [](std::span<const uint32_t> starts, size_t values) {
        // Ascending starts keep the length of a range, next start minus this one, from wrapping
        // below zero; the bound on the last start then holds for the earlier ones too.
        for (size_t i = 0; i + 1 < starts.size(); ++i)
            if (starts[i] > starts[i + 1])
                return false;
        return starts.empty() || starts.back() <= values;
    };
    if (!ok || !ascending(m_textStart, m_text.size()) ||
        !ascending(m_postStart[0], m_post[0].size()) ||
        !ascending(m_postStart[1], m_post[1].size()) ||
        !ascending(m_spellingStart, m_spellings.size()) ||
        !ascending(m_letterStart, m_letterPlaces.size()))
        return false;
    m_bytes = bytes;
    m_items = h.items;
    m_words = words;
    m_listed = listed;
    m_textValues[0] = h.textValues0;
    m_textValues[1] = h.textValues2;
    return true;
}

// Takes a place in sorted order, not a word index. The last start merely closes the last word, so
// a place there or beyond reads as empty. The view points into the block and lives no longer than
// it.
std::string_view KeptSearchData::spelling(size_t place) const {
    if (place + 1 >= m_spellingStart.size())
        return {};
    const uint32_t first = m_spellingStart[place];
    return {reinterpret_cast<const char*>(m_spellings.data()) + first,
            m_spellingStart[place + 1] - first};
}

std::span<const uint32_t> KeptSearchData::wordsWithLetter(char letter) const {
    if (letter < 'A' || letter > 'Z')
        return {};
    // attach() has required 26 equal rows, so the division is exact; for 100 words n is 4 and C
    // takes elements 8 to 11.
    const size_t n = m_letterWords.size() / 26;
    return m_letterWords.subspan(size_t(letter - 'A') * n, n);
}

std::span<const uint16_t> KeptSearchData::withLetters(std::string_view letters) const {
    // The places come back in sorted-spelling order. Lower-case letters have no key and find
    // nothing, so callers pass upper-case.
    const int key = letterKey(letters);
    if (key < 0)
        return {};
    return list(m_letterStart, m_letterPlaces, size_t(key));
}

std::shared_ptr<const KeptSearchData> keptSearchData() {
    static std::shared_ptr<const KeptSearchData> kept;
    static uint32_t keptGeneration = 0;
    auto& tables = itemdb::CatalogTables::global();
    // The generation tells whether the tables have changed since the data was made; while it stays
    // the same, callers share one object.
    if (kept && keptGeneration == tables.generation())
        return kept;
    // Lets go of the old data before the new is made, so the two need not be in memory together
    // unless a caller still holds the old one.
    kept = nullptr;
    if (const itemdb::TableSource* source = tables.source())
        if (auto block = source->keptSearchWork(); !block.empty())
            kept = KeptSearchData::view(block);
    // Reached with null when there is no source, no block, or a block that view() refused.
    if (!kept)
        kept = KeptSearchData::build();
    keptGeneration = tables.generation();
    return kept;
}

} // namespace kv::search
