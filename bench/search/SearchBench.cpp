// Search timings on the bundled catalog: whole keyword searches (parse and
// scan) of each query class in both modes, the plain scan they replace, the
// index, related and page searches, and the same keyword queries run by
// SQLite FTS5 over the same item texts (description words and the item's
// index entries) as the peer a developer would otherwise reach for.
//
//   kv_search_bench [benchmark flags]   the timings
//   kv_search_bench --callgrind         one search per query, each dumped
//                                       as its own part (its "totals:" line),
//                                       under valgrind --tool=callgrind
//                                       --instr-atstart=no
#include "QueryClasses.h"
#include "common/ItemSet.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableSource.h"
#include "itemdb/WordBank.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "search/CatalogScan.h"
#include "search/IndexPage.h"
#include "search/IndexSearch.h"
#include "search/KeywordSearcher.h"
#include "search/PageSearch.h"
#include "search/RelatedSearch.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "search/SearchTextAssembler.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

using namespace kv;
using search::SearchMode;

// Tables from tableNNNN.bin files, for trying a catalog that is not linked
// in (KV_TABLES_DIR); the bundled one otherwise.
class DirectoryTables : public itemdb::TableSource {
public:
    explicit DirectoryTables(const std::string& dir) {
        for (int id = 1000; id < 1120; ++id) {
            std::ifstream in(dir + "/table" + std::to_string(id) + ".bin", std::ios::binary);
            if (in)
                m_tables[id].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    std::optional<std::span<const uint8_t>> find(int id) const override {
        auto it = m_tables.find(id);
        if (it == m_tables.end())
            return std::nullopt;
        return std::span<const uint8_t>(it->second);
    }

private:
    std::map<int, std::vector<uint8_t>> m_tables;
};

void installCatalog() {
    static std::unique_ptr<DirectoryTables> dir;
    if (const char* path = std::getenv("KV_TABLES_DIR")) {
        dir = std::make_unique<DirectoryTables>(path);
        itemdb::CatalogTables::global().setSource(dir.get());
    } else {
        itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    }
    itemdb::loadTableHeader();
}

using bench::Query;
const auto& kQueries = bench::kQueryClasses;

// The same request for FTS5: every word node becomes the bank words it
// stands for (so plurals, similar words and wildcards are resolved the same
// way), "and not" becomes FTS5's binary NOT, and a phrase whose words have
// several spellings becomes the phrases of every combination.
std::string quoted(uint16_t w) {
    return "\"" + std::string(itemdb::wordText(w)) + "\"";
}

std::vector<uint16_t> wordsOf(const search::QueryNode& n) {
    if (n.kind() == search::QueryNode::Kind::Word)
        return {static_cast<const search::WordNode&>(n).index()};
    std::vector<uint16_t> out;
    const auto& set = static_cast<const search::WordSetNode&>(n).words();
    for (uint32_t i = 0; i < set.size(); ++i)
        if (set.contains(i))
            out.push_back(static_cast<uint16_t>(i));
    return out;
}

std::string joined(const std::vector<std::string>& parts, const char* op) {
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : op) + p;
    return parts.size() > 1 ? "(" + out + ")" : out;
}

std::string toFts5(const search::QueryNode& n) {
    using K = search::QueryNode::Kind;
    switch (n.kind()) {
    case K::Word:
    case K::WordSet: {
        std::vector<std::string> terms;
        for (uint16_t w : wordsOf(n))
            terms.push_back(quoted(w));
        return joined(terms, " OR ");
    }
    case K::And: {
        const auto& a = static_cast<const search::AndNode&>(n);
        if (a.right().kind() == K::Not)
            return "(" + toFts5(a.left()) + " NOT " +
                   toFts5(static_cast<const search::NotNode&>(a.right()).child()) + ")";
        return "(" + toFts5(a.left()) + " AND " + toFts5(a.right()) + ")";
    }
    case K::Or: {
        const auto& o = static_cast<const search::OrNode&>(n);
        return "(" + toFts5(o.left()) + " OR " + toFts5(o.right()) + ")";
    }
    case K::Phrase: {
        const auto& p = static_cast<const search::PhraseNode&>(n);
        std::vector<std::string> phrases{""};
        for (int j = 0; j < p.wordCount(); ++j) {
            std::vector<std::string> next;
            for (const auto& prefix : phrases)
                for (uint16_t w : wordsOf(p.word(j)))
                    next.push_back(prefix + (prefix.empty() ? "" : " ") +
                                   std::string(itemdb::wordText(w)));
            phrases = next;
        }
        for (auto& ph : phrases)
            ph = "\"" + ph + "\"";
        return joined(phrases, " OR ");
    }
    case K::Not:
        break;
    }
    return "\"\""; // a lone NOT has no FTS5 form; the queries here have none
}

struct Fixture {
    search::KeywordSearcher searcher;
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;

    Fixture() {
        installCatalog();
        searcher.index(SearchMode::DescriptionsOnly);
        searcher.index(SearchMode::WithIndexEntries);
        searcher.finder();
        buildFts5();
    }
    ~Fixture() {
        sqlite3_finalize(count);
        sqlite3_close(db);
    }

    // One row per item: its description words, then its index entries' words.
    void buildFts5() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE VIRTUAL TABLE items USING fts5(description, entries)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO items(rowid, description, entries) VALUES(?,?,?)", -1,
                           &insert, nullptr);
        search::SearchTextAssembler texts(SearchMode::WithIndexEntries);
        uint16_t text[search::kMaxSearchText];
        for (uint32_t d = 0; d < texts.itemCount(); ++d) {
            const int n = texts.assemble(static_cast<itemdb::ItemIndex>(d), text);
            std::string description, entries;
            bool inEntries = false;
            for (int i = 0; i < n; ++i) {
                if (text[i] == search::kTextSeparator) {
                    inEntries = true;
                    entries += " | ";
                    continue;
                }
                std::string& out = inEntries ? entries : description;
                out += itemdb::wordText(text[i]);
                out += ' ';
            }
            sqlite3_bind_int(insert, 1, static_cast<int>(d));
            sqlite3_bind_text(insert, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, entries.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid FROM items WHERE items MATCH ?", -1, &count, nullptr);
    }

    // The items of an FTS5 query, as a set like the program's.
    uint32_t fts5(const char* match, SearchMode mode) {
        std::string q = mode == SearchMode::DescriptionsOnly
                            ? std::string("description : (") + match + ")"
                            : std::string(match);
        common::ItemSet items(itemdb::tableHeader().itemCount);
        sqlite3_bind_text(count, 1, q.c_str(), -1, SQLITE_TRANSIENT);
        uint32_t n = 0;
        while (sqlite3_step(count) == SQLITE_ROW) {
            items.insert(static_cast<uint32_t>(sqlite3_column_int(count, 0)));
            ++n;
        }
        sqlite3_reset(count);
        return n;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void keywordSearch(benchmark::State& state, const Query* q, SearchMode mode) {
    auto& f = fixture();
    uint32_t found = 0;
    for (auto _ : state) {
        auto outcome = f.searcher.search(q->query, mode, true);
        if (outcome.error)
            state.SkipWithError(outcome.error->message.c_str());
        found = outcome.count;
        benchmark::DoNotOptimize(outcome.items);
    }
    state.counters["items"] = found;
}

void plainScan(benchmark::State& state, const Query* q, SearchMode mode) {
    fixture();
    uint32_t found = 0;
    for (auto _ : state) {
        auto parsed = search::parseQuery(q->query, mode, true);
        if (!parsed.tree) {
            state.SkipWithError(parsed.error->message.c_str());
            break;
        }
        common::ItemSet items(itemdb::tableHeader().itemCount);
        found = search::scanCatalog(*parsed.tree, mode, items);
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = found;
}

std::string fts5Query(const Query* q, SearchMode mode) {
    auto parsed = search::parseQuery(q->query, mode, true);
    return parsed.tree ? toFts5(*parsed.tree) : std::string("\"\"");
}

void fts5Search(benchmark::State& state, std::string match, SearchMode mode) {
    auto& f = fixture();
    uint32_t found = 0;
    for (auto _ : state)
        found = f.fts5(match.c_str(), mode);
    state.counters["items"] = found;
}

void indexSearch(benchmark::State& state) {
    fixture();
    search::SearchShell shell;
    search::SearchSession session(shell);
    search::IndexPage page(session);
    // Every tenth entry that lists items.
    for (uint32_t k = 0, picked = 0; k < page.rowCount() && picked < 20; k += 10)
        if (search::indexEntryText(k, false).hasItems) {
            page.clickRow(k);
            ++picked;
        }
    for (auto _ : state) {
        common::ItemSet items(itemdb::tableHeader().itemCount);
        auto outcome = page.searchSelected(items);
        benchmark::DoNotOptimize(outcome);
    }
}

void relatedSearch(benchmark::State& state, search::RelatedKind kind) {
    fixture();
    const std::string number = itemdb::formatItemNumber(
        itemdb::itemNumberAt(static_cast<itemdb::ItemIndex>(itemdb::tableHeader().itemCount / 2)));
    for (auto _ : state) {
        common::ItemSet items(itemdb::tableHeader().itemCount);
        auto outcome = search::relatedSearch(items, number, nullptr, kind);
        benchmark::DoNotOptimize(outcome);
    }
}

void pageSearch(benchmark::State& state) {
    fixture();
    const uint32_t pages = itemdb::tableHeader().pageCount;
    for (auto _ : state) {
        common::ItemSet items(itemdb::tableHeader().itemCount);
        for (uint32_t p = 100; p < 110 && p < pages; ++p)
            search::pageItems(items, p);
        benchmark::DoNotOptimize(items);
    }
}

void registerAll() {
    for (const Query& q : kQueries)
        for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
            const std::string m = mode == SearchMode::DescriptionsOnly ? "mode0" : "mode2";
            benchmark::RegisterBenchmark(("keyword/" + m + "/" + q.name).c_str(), keywordSearch, &q,
                                         mode)
                ->Unit(benchmark::kMicrosecond);
            fixture();
            benchmark::RegisterBenchmark(("fts5/" + m + "/" + q.name).c_str(), fts5Search,
                                         fts5Query(&q, mode), mode)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("plainscan/" + m + "/" + q.name).c_str(), plainScan, &q,
                                         mode)
                ->Unit(benchmark::kMicrosecond);
        }
    // A prefix as an FTS5 user would write it (no plurals or similar words).
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries})
        benchmark::RegisterBenchmark(mode == SearchMode::DescriptionsOnly
                                         ? "fts5/mode0/wildcard_native_prefix"
                                         : "fts5/mode2/wildcard_native_prefix",
                                     fts5Search, std::string("micro*"), mode)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("index/20_entries", indexSearch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("related/index", relatedSearch,
                                 search::RelatedKind::SameIndexCategories)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("related/ordered", relatedSearch,
                                 search::RelatedKind::OrderedTogether)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("related/either", relatedSearch, search::RelatedKind::Either)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("pages/10_pages", pageSearch)->Unit(benchmark::kMicrosecond);
}

// One whole keyword search per query and mode, each dumped as its own
// callgrind part; the plain scan too, for comparison.
int callgrindRun() {
    auto& f = fixture();
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries})
        std::printf("mode %d: %zu text values, %zu item-list entries\n", int(mode),
                    f.searcher.index(mode).textValues(), f.searcher.index(mode).postings());
    for (const Query& q : kQueries)
        for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
            const std::string m = mode == SearchMode::DescriptionsOnly ? "mode0" : "mode2";
            f.searcher.search(q.query, mode, true); // warm
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            auto outcome = f.searcher.search(q.query, mode, true);
            CALLGRIND_STOP_INSTRUMENTATION;
            const std::string keywordPart = "keyword/" + m + "/" + q.name;
            CALLGRIND_DUMP_STATS_AT(keywordPart.c_str());
            auto parsed = search::parseQuery(q.query, mode, true);
            common::ItemSet items(itemdb::tableHeader().itemCount);
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            if (parsed.tree)
                search::scanCatalog(*parsed.tree, mode, items);
            CALLGRIND_STOP_INSTRUMENTATION;
            const std::string plainPart = "plainscan/" + m + "/" + q.name;
            CALLGRIND_DUMP_STATS_AT(plainPart.c_str());
            std::printf("%s/%s: %u items, FTS5 %u\n", m.c_str(), q.name, outcome.count,
                        f.fts5(fts5Query(&q, mode).c_str(), mode));
        }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--callgrind") == 0)
        return callgrindRun();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
