// Keyword searches over the bundled catalog: the kept-text search must find
// exactly what the plain scan finds, for every query class, in both modes.
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "search/CatalogScan.h"
#include "search/KeptSearchData.h"
#include "search/KeywordSearcher.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kv::search;

TEST(BundledSearch, KeptTextsFindWhatThePlainScanFinds) {
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    kv::itemdb::loadTableHeader();
    const char* queries[] = {
        "beaker",
        "glass beaker",
        "beaker or flask",
        "beaker not plastic",
        "not beaker",
        "lamp",
        "battery",
        "micro*",
        "?????",
        "*scope",
        "\"test tube\"",
        "\"beaker *s\"",
        "abiotic",
        "not (glass or tube)",
        "\"safety glasses\"",
        "glass (beaker or flask) not plastic",
        "*meter",
        "*scop*",
        "not \"test tube\"",
        "\"*a* *e*\"",
        "\"*a* *e* *o*\"",
        "*a* or *e* or *i* or *o* or *u*",
    };
    KeywordSearcher searcher;
    int compared = 0;
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries})
        for (bool similar : {true, false})
            for (const char* q : queries) {
                auto fast = searcher.search(q, mode, similar);
                auto parsed = parseQuery(q, mode, similar);
                ASSERT_EQ(bool(fast.error), bool(parsed.error)) << q;
                if (!parsed.tree)
                    continue; // an index-only word in descriptions mode
                kv::common::ItemSet plain(kv::itemdb::tableHeader().itemCount);
                const uint32_t n = scanCatalog(*parsed.tree, mode, plain);
                EXPECT_EQ(fast.count, n) << q;
                EXPECT_TRUE(fast.items == plain) << q << " mode " << int(mode);
                ++compared;
            }
    EXPECT_EQ(compared, 86); // "abiotic" is an index word
    kv::itemdb::CatalogTables::global().setSource(nullptr);
}

// The program uses the kept work linked in beside the tables, and that block
// is what the search's own build makes of them now (a stale block would
// quietly find other items than the tables hold).
TEST(BundledSearch, LinkedKeptWorkIsUsedAndMatchesTheTables) {
    const auto& source = kv::itemdb::embeddedTables();
    kv::itemdb::CatalogTables::global().setSource(&source);
    kv::itemdb::loadTableHeader();
    const auto linked = source.keptSearchWork();
    ASSERT_FALSE(linked.empty());
    EXPECT_EQ(keptSearchData()->bytes().data(), linked.data());
    const auto built = KeptSearchData::build();
    EXPECT_TRUE(std::equal(linked.begin(), linked.end(), built->bytes().begin(),
                           built->bytes().end()));
    kv::itemdb::CatalogTables::global().setSource(nullptr);
}
