// Search timings on the bundled catalog: whole keyword searches (parse and
// scan) of each query class in both modes, the plain scan they replace, the
// index, related and page searches, and the same keyword queries run by
// SQLite FTS5 over the same item texts (description words and the item's
// index entries) as the peer a developer would otherwise reach for.
//
//   kv_search_bench [benchmark flags]   the timings
//   kv_search_bench --callgrind [NAME]  one search per query (or of the one
//                                       class), each dumped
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
#include "search/ResultsList.h"
#include "search/SearchHistory.h"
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
#include <unistd.h>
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

const itemdb::TableSource& catalogSource() {
    static std::unique_ptr<DirectoryTables> dir;
    if (const char* path = std::getenv("KV_TABLES_DIR")) {
        if (!dir)
            dir = std::make_unique<DirectoryTables>(path);
        return *dir;
    }
    return itemdb::embeddedTables();
}

// Installing the source again drops everything derived from the tables.
void installCatalog() {
    itemdb::CatalogTables::global().setSource(&catalogSource());
    itemdb::loadTableHeader();
}

using bench::Query;
const auto& kQueries = bench::kQueryClasses;

// The same request for FTS5: every word node becomes the bank words it
// stands for (so plurals, similar words and wildcards are resolved the same
// way), "and not" becomes FTS5's binary NOT, a phrase whose words have a few
// spellings becomes the phrases of every combination, and a query that is a
// lone "not" becomes `rowid NOT IN` the rows of its operand. A two-word
// phrase whose words stand for thousands of words has no MATCH form (the
// combinations would run to millions); it is asked of FTS5's own position
// list (an fts5vocab instance table), joining each first word to the token
// after it.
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

constexpr size_t kMaxPhraseCombinations = 256;

size_t combinations(const search::PhraseNode& p) {
    size_t n = 1;
    for (int j = 0; j < p.wordCount() && n <= kMaxPhraseCombinations; ++j)
        n *= wordsOf(p.word(j)).size();
    return n;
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
    return "\"\""; // a NOT inside the tree has no FTS5 form; the queries here have none
}

// SQL literal of a bank word, as FTS5's tokenizer folds it.
std::string sqlTerm(uint16_t w) {
    std::string out = "'";
    for (char c : itemdb::wordText(w)) {
        const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        out += l == '\'' ? std::string("''") : std::string(1, l);
    }
    return out + "'";
}

std::string termList(const search::QueryNode& n) {
    std::string out;
    for (uint16_t w : wordsOf(n))
        out += (out.empty() ? "" : ",") + sqlTerm(w);
    return "(" + out + ")";
}

// A whole statement for a query in a mode's table (items0 or items2),
// selecting the matching rowids; `?` takes the MATCH text where there is one.
struct Fts5Request {
    std::string sql;
    std::string match; // empty: nothing to bind
};

Fts5Request fts5Request(const search::QueryNode& n, SearchMode mode) {
    using K = search::QueryNode::Kind;
    const std::string t = mode == SearchMode::DescriptionsOnly ? "items0" : "items2";
    if (n.kind() == K::Not)
        return {"SELECT rowid FROM " + t + " WHERE rowid NOT IN (SELECT rowid FROM " + t +
                    " WHERE " + t + " MATCH ?)",
                toFts5(static_cast<const search::NotNode&>(n).child())};
    if (n.kind() == K::Phrase) {
        const auto& p = static_cast<const search::PhraseNode&>(n);
        if (p.wordCount() == 2 && combinations(p) > kMaxPhraseCombinations)
            return {"WITH a AS MATERIALIZED (SELECT doc, col, offset FROM " + t +
                        "_pos WHERE term IN " + termList(p.word(0)) +
                        "), b AS MATERIALIZED (SELECT doc, col, offset FROM " + t +
                        "_pos WHERE term IN " + termList(p.word(1)) +
                        ") SELECT DISTINCT a.doc FROM a JOIN b ON b.doc = a.doc AND b.col = "
                        "a.col AND b.offset = a.offset + 1",
                    ""};
    }
    return {"SELECT rowid FROM " + t + " WHERE " + t + " MATCH ?", toFts5(n)};
}

// A token between two index entries that is no bank word, so that an FTS5
// phrase cannot run from one entry into the next as it would over a
// punctuation mark the tokenizer drops.
constexpr const char* kEntryBreak = "zqxjentrybreak";

struct Fixture {
    search::KeywordSearcher searcher;
    sqlite3* db = nullptr;
    std::string dbFile;

    Fixture() {
        installCatalog();
        searcher.index(SearchMode::DescriptionsOnly);
        searcher.index(SearchMode::WithIndexEntries);
        searcher.finder();
        buildFts5();
    }
    ~Fixture() {
        sqlite3_close(db);
        if (!dbFile.empty())
            std::remove(dbFile.c_str());
    }

    // One table per mode, one row per item: items0 its description words,
    // items2 those and its index entries' words (a second column); each
    // table optimized after loading. A copy on disk serves the cold search.
    void buildFts5() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE VIRTUAL TABLE items0 USING fts5(description);"
                     "CREATE VIRTUAL TABLE items2 USING fts5(description, entries);"
                     "CREATE VIRTUAL TABLE items0_pos USING fts5vocab(items0, 'instance');"
                     "CREATE VIRTUAL TABLE items2_pos USING fts5vocab(items2, 'instance');",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert0 = nullptr;
        sqlite3_stmt* insert2 = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO items0(rowid, description) VALUES(?,?)", -1, &insert0,
                           nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO items2(rowid, description, entries) VALUES(?,?,?)",
                           -1, &insert2, nullptr);
        search::SearchTextAssembler texts(SearchMode::WithIndexEntries);
        uint16_t text[search::kMaxSearchText];
        for (uint32_t d = 0; d < texts.itemCount(); ++d) {
            const int n = texts.assemble(static_cast<itemdb::ItemIndex>(d), text);
            std::string description, entries;
            bool inEntries = false;
            for (int i = 0; i < n; ++i) {
                if (text[i] == search::kTextSeparator) {
                    if (inEntries)
                        entries += std::string(kEntryBreak) + " ";
                    inEntries = true;
                    continue;
                }
                std::string& out = inEntries ? entries : description;
                out += itemdb::wordText(text[i]);
                out += ' ';
            }
            sqlite3_bind_int(insert0, 1, static_cast<int>(d));
            sqlite3_bind_text(insert0, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert0);
            sqlite3_reset(insert0);
            sqlite3_bind_int(insert2, 1, static_cast<int>(d));
            sqlite3_bind_text(insert2, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert2, 3, entries.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert2);
            sqlite3_reset(insert2);
        }
        sqlite3_finalize(insert0);
        sqlite3_finalize(insert2);
        sqlite3_exec(db,
                     "COMMIT;"
                     "INSERT INTO items0(items0) VALUES('optimize');"
                     "INSERT INTO items2(items2) VALUES('optimize');",
                     nullptr, nullptr, nullptr);
        dbFile = "/tmp/kv_search_bench." + std::to_string(::getpid()) + ".db";
        std::remove(dbFile.c_str());
        sqlite3_exec(db, ("VACUUM INTO '" + dbFile + "'").c_str(), nullptr, nullptr, nullptr);
    }
};

// The items of an FTS5 request, as a set like the program's.
uint32_t runFts5(sqlite3_stmt* statement, const Fts5Request& request) {
    if (!request.match.empty())
        sqlite3_bind_text(statement, 1, request.match.c_str(), -1, SQLITE_STATIC);
    common::ItemSet items(itemdb::tableHeader().itemCount);
    uint32_t n = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        items.insert(static_cast<uint32_t>(sqlite3_column_int(statement, 0)));
        ++n;
    }
    sqlite3_reset(statement);
    return n;
}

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

Fts5Request fts5Query(const Query* q, SearchMode mode) {
    auto parsed = search::parseQuery(q->query, mode, true);
    if (!parsed.tree)
        return {"SELECT 0 WHERE 0", ""};
    return fts5Request(*parsed.tree, mode);
}

// The program's count, to check each FTS5 row against.
uint32_t keywordCount(const Query* q, SearchMode mode) {
    return fixture().searcher.search(q->query, mode, true).count;
}

void fts5Search(benchmark::State& state, const Query* q, SearchMode mode) {
    auto& f = fixture();
    const Fts5Request request = fts5Query(q, mode);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(f.db, request.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(f.db));
        return;
    }
    uint32_t found = 0;
    for (auto _ : state)
        found = runFts5(statement, request);
    sqlite3_finalize(statement);
    if (found != keywordCount(q, mode))
        state.SkipWithError("FTS5 finds another number of items than the program");
    state.counters["items"] = found;
}

// A prefix as an FTS5 user would write it (no plurals or similar words).
void fts5NativePrefix(benchmark::State& state, SearchMode mode) {
    auto& f = fixture();
    const Fts5Request request = {
        mode == SearchMode::DescriptionsOnly ? "SELECT rowid FROM items0 WHERE items0 MATCH ?"
                                             : "SELECT rowid FROM items2 WHERE items2 MATCH ?",
        "micro*"};
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(f.db, request.sql.c_str(), -1, &statement, nullptr);
    uint32_t found = 0;
    for (auto _ : state)
        found = runFts5(statement, request);
    sqlite3_finalize(statement);
    state.counters["items"] = found;
}

// The first search of a process: the tables installed again (so nothing
// kept from them is left), a new searcher and one search; for FTS5 a new connection to the database on disk, the statement
// prepared and run once.
void keywordColdSearch(benchmark::State& state, const Query* q, SearchMode mode) {
    fixture();
    uint32_t found = 0;
    for (auto _ : state) {
        installCatalog();
        search::KeywordSearcher fresh;
        auto outcome = fresh.search(q->query, mode, true);
        found = outcome.count;
        benchmark::DoNotOptimize(outcome.items);
    }
    state.counters["items"] = found;
}

void fts5ColdSearch(benchmark::State& state, const Query* q, SearchMode mode) {
    auto& f = fixture();
    const Fts5Request request = fts5Query(q, mode);
    uint32_t found = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(f.dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, request.sql.c_str(), -1, &statement, nullptr);
        found = runFts5(statement, request);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    if (found != keywordCount(q, mode))
        state.SkipWithError("FTS5 finds another number of items than the program");
    state.counters["items"] = found;
}

// The Search Results list of a large result (every item with a word that
// holds an E, mode 2), sorted by description: showing it (reading each
// item's record) and sorting the shown rows again.
void resultsByDescription(benchmark::State& state, bool showToo) {
    auto& f = fixture();
    search::SearchShell shell;
    search::SearchHistory history;
    auto outcome = f.searcher.search("*e*", SearchMode::WithIndexEntries, true);
    const search::CSearchResult* result = history.add(
        nullptr, search::CSearchResult::Kind::NewSearch, outcome.description, outcome.items);
    search::ResultsList list(shell);
    list.show(result);
    for (auto _ : state) {
        if (showToo) {
            list.show(result);
        } else {
            list.setSortKey(-search::ResultsList::kDefaultSortKey);
            list.setSortKey(search::ResultsList::kDefaultSortKey);
        }
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = static_cast<double>(list.rowCount());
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
            benchmark::RegisterBenchmark(("fts5/" + m + "/" + q.name).c_str(), fts5Search, &q,
                                         mode)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("plainscan/" + m + "/" + q.name).c_str(), plainScan, &q,
                                         mode)
                ->Unit(benchmark::kMicrosecond);
        }
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
        const std::string m = mode == SearchMode::DescriptionsOnly ? "mode0" : "mode2";
        benchmark::RegisterBenchmark(("fts5/" + m + "/wildcard_native_prefix").c_str(),
                                     fts5NativePrefix, mode)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("keyword_cold/" + m + "/and2").c_str(), keywordColdSearch,
                                     &kQueries[2], mode)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("fts5_cold/" + m + "/and2").c_str(), fts5ColdSearch,
                                     &kQueries[2], mode)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("results/show_by_description", resultsByDescription, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("results/sort_by_description", resultsByDescription, false)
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
int callgrindRun(const char* only) {
    auto& f = fixture();
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries})
        std::printf("mode %d: %zu text values, %zu item-list entries\n", int(mode),
                    f.searcher.index(mode).textValues(), f.searcher.index(mode).postings());
    for (const Query& q : kQueries)
        for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
            if (only != nullptr && std::strcmp(only, q.name) != 0)
                continue;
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
            const Fts5Request request = fts5Query(&q, mode);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(f.db, request.sql.c_str(), -1, &statement, nullptr);
            std::printf("%s/%s: %u items, FTS5 %u\n", m.c_str(), q.name, outcome.count,
                        runFts5(statement, request));
            sqlite3_finalize(statement);
        }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--callgrind") == 0)
        return callgrindRun(argc > 2 ? argv[2] : nullptr);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
