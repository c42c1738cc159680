// Keyword queries from arbitrary bytes over a small catalog: the parser must
// fail cleanly or give a tree, the error position must lie inside the query,
// and the kept-text search must find exactly what the plain scan finds.
#include "formats/ItemTableWriter.h"
#include "formats/SearchTableWriter.h"
#include "formats/WordBankWriter.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "search/CatalogScan.h"
#include "search/KeywordIndex.h"
#include "search/QueryParser.h"
#include "search/WordFinder.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace kv;

// Words 0..7 in group 1, 8..9 in group 2, 10 in group 3.
const std::vector<std::string> kWords = {"AC",     "ac",   "Battery", "Beaker", "Holder", "Leaf",
                                         "Leaves", "Tube", "Glass",   "Ware",   "the"};

// Encodes word-bank indexes as item text, two bytes a word: index i becomes i * 3 + 1, high bits
// first with 0x80 set. Word 2 gives 7, so 0x80 0x07; word 10 gives 31, so 0x80 0x1F.
std::vector<uint8_t> words(std::initializer_list<int> indexes) {
    std::vector<uint8_t> out;
    for (int i : indexes) {
        const int d = i * 3 + 1;
        out.push_back(static_cast<uint8_t>(0x80 | d >> 8));
        out.push_back(static_cast<uint8_t>(d));
    }
    return out;
}

// Built on first use and static, because setSource is handed its address and later runs go on
// reading through it.
build::TableSet& tables() {
    static build::TableSet set = [] {
        build::TableSet s;
        auto bank = build::writeWordBank(kWords, s);
        std::vector<build::ItemSpec> items;
        const std::vector<std::vector<uint8_t>> texts = {
            words({2, 4}), words({3, 10, 8}), words({5, 6, 0}), words({7}), words({1, 4, 2})};
        for (size_t i = 0; i < texts.size(); ++i) {
            build::ItemSpec item;
            item.number = static_cast<itemdb::ItemNumber>(1000000 + 100 * i);
            item.price = 100;
            item.description = texts[i];
            items.push_back(item);
        }
        build::writeItemTables(items, s);
        uint16_t headings = 0;
        build::writeIndexTables({{true, words({8, 9}), {1, 3}}, {false, words({4}), {0, 1, 2}}}, s,
                                headings);
        build::writeSimilarWords({{"tube", {8, 9}}, {"b*", {0}}}, s);
        itemdb::TableHeader h;
        h.itemCount = static_cast<uint16_t>(items.size());
        // 8 + 2 + 1 must match the 11 entries of kWords. A word added to a group changes its count
        // here and shifts the later indexes passed to words().
        h.wordGroup1 = 8;
        h.wordGroup2 = 2;
        h.wordGroup3 = 1;
        h.wordTextLength = static_cast<uint16_t>(bank.textLength);
        h.indexEntryCount = 2;
        h.indexHeadingCount = headings;
        h.itemTableCount = 16;
        build::writeTableHeader(h, s);
        return s;
    }();
    return set;
}

} // namespace

// The first byte picks the options and the rest is the query: bit 0 chooses the search mode, bit 1
// similar words. A first byte of 3 turns on both, and a one-byte input is an empty query.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = [] {
        itemdb::CatalogTables::global().setSource(&tables());
        itemdb::loadTableHeader();
        return true;
    }();
    (void)installed;
    // These statics are built on the first call, after the block above has installed the tables
    // and loaded their header, so keep them below it.
    static search::WordFinder finder;
    static search::KeywordIndex index0(search::SearchMode::DescriptionsOnly);
    static search::KeywordIndex index2(search::SearchMode::WithIndexEntries);
    if (size == 0)
        return 0;
    const search::SearchMode mode =
        data[0] & 1 ? search::SearchMode::WithIndexEntries : search::SearchMode::DescriptionsOnly;
    const bool similar = (data[0] & 2) != 0;
    std::string_view query(reinterpret_cast<const char*>(data + 1), size - 1);

    auto plain = search::parseQuery(query, mode, similar);
    auto fast = search::parseQuery(query, mode, similar, &finder);
    // Both parses must agree on success, and the plain one must give exactly one of tree and
    // error.
    if (bool(plain.tree) != bool(fast.tree) || bool(plain.tree) == bool(plain.error))
        std::abort();
    if (plain.error) {
        // A position equal to query.size() is allowed, for an error found at the end of the text.
        if (plain.error->position < 0 || size_t(plain.error->position) > query.size() ||
            plain.error->message != fast.error->message ||
            plain.error->position != fast.error->position)
            std::abort();
        (void)search::formatQueryError(query, plain.error->message, plain.error->position);
        return 0;
    }
    // Sized for the five items in tables(); adding an item there means changing both.
    common::ItemSet a(5), b(5);
    search::scanCatalog(*plain.tree, mode, a);
    (mode == search::SearchMode::DescriptionsOnly ? index0 : index2).search(*fast.tree, b);
    if (!(a == b))
        std::abort();
    return 0;
}
