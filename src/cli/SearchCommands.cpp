// kestrava-cli search: every search kind of the New Search tab over the
// bundled catalog, printing the result as the Search Results tab lists it.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/AsciiCase.h"
#include "itemdb/IndexTables.h"
#include "itemdb/TableHeader.h"
#include "platform/Ui.h"
#include "search/CategoryPage.h"
#include "search/IndexPage.h"
#include "search/IndexSearch.h"
#include "search/KeywordPage.h"
#include "search/PagesPage.h"
#include "search/RelatedPage.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace kv;
using namespace kv::search;

// Messages go to stderr as they are; questions are answered No.
class SearchUi : public platform::Ui {
public:
    void message(const std::string& text, platform::Icon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }
};

int usageError(const char* text) {
    std::fprintf(stderr, "kestrava-cli search: %s (see --help)\n", text);
    return cli::kExitUsage;
}

// "Heading" or "Heading: Sub-entry", compared in the index collation.
std::optional<uint32_t> findIndexEntry(const std::string& wanted) {
    const uint32_t entries = itemdb::tableHeader().indexEntryCount;
    std::string heading;
    for (uint32_t k = 0; k < entries; ++k) {
        IndexEntryText e = indexEntryText(k, true);
        if (e.heading)
            heading = e.text;
        const std::string full = e.heading ? e.text : heading + ": " + e.text;
        if (compareIndexText(wanted, full) == 0)
            return k;
    }
    return std::nullopt;
}

int printResult(SearchSession& session, bool json) {
    const CSearchResult* shown = session.results().shown();
    if (shown == nullptr)
        return cli::kExitFailed;
    if (json) {
        ResultsList& rows = session.results();
        std::string out = "{\"description\": " + cli::jsonString(shown->description()) +
                          ", \"count\": " + std::to_string(shown->count()) + ", \"items\": [";
        for (size_t i = 0; i < rows.rowCount(); ++i) {
            ResultsList::Row r = rows.row(i);
            out += std::string(i ? ",\n  " : "\n  ") + "{\"item\": " + cli::jsonString(r.number) +
                   ", \"page\": " + cli::jsonString(r.page) +
                   ", \"description\": " + cli::jsonString(r.description) + "}";
        }
        out += rows.rowCount() ? "\n]}\n" : "]}\n";
        std::fputs(cli::toUtf8(out).c_str(), stdout);
        return cli::kExitDone;
    }
    std::printf("%s\n%u item%s\n", cli::toUtf8(shown->description()).c_str(), shown->count(),
                shown->count() == 1 ? "" : "s");
    ResultsList& rows = session.results();
    for (size_t i = 0; i < rows.rowCount(); ++i) {
        ResultsList::Row r = rows.row(i);
        std::printf("%s\t%s\t%s\n", r.number.c_str(), r.page.c_str(),
                    cli::toUtf8(r.description).c_str());
    }
    return cli::kExitDone;
}

int runSearch(const cli::CommandArgs& given) {
    // The kind of search is chosen by the first argument, so the arguments
    // are read in their order; --json may stand anywhere.
    std::vector<std::string> args;
    bool json = false;
    for (const auto& a : given.args)
        (a == "--json" ? json = true : (args.push_back(a), false));
    SearchUi ui;
    platform::setUi(&ui);
    struct Reset {
        ~Reset() { platform::setUi(nullptr); }
    } reset;

    SearchShell shell;
    SearchSession session(shell);
    if (args.empty())
        return usageError("a query or a search option is needed");

    const std::string& first = args[0];
    if (first == "--index") {
        if (args.size() < 2)
            return usageError("--index needs one or more entries");
        IndexPage page(session);
        for (size_t i = 1; i < args.size(); ++i) {
            auto k = findIndexEntry(args[i]);
            if (!k) {
                std::fprintf(stderr, "kestrava-cli search: no index entry '%s'\n", args[i].c_str());
                return cli::kExitFailed;
            }
            if (!page.selected(*k))
                page.clickRow(*k);
        }
        page.search();
    } else if (first == "--related") {
        if (args.size() < 2)
            return usageError("--related needs an item number");
        RelatedPage page(session);
        page.setItemText(args[1]);
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] != "--kind" || i + 1 >= args.size())
                return usageError("unexpected argument after --related ITEM");
            const std::string& kind = args[++i];
            if (kind == "index")
                page.kind = RelatedKind::SameIndexCategories;
            else if (kind == "ordered")
                page.kind = RelatedKind::OrderedTogether;
            else if (kind == "either")
                page.kind = RelatedKind::Either;
            else
                return usageError("--kind is index, ordered or either");
        }
        page.search();
    } else if (first == "--pages") {
        if (args.size() < 2 || args.size() > 3)
            return usageError("--pages needs FIRST and optionally LAST");
        PagesPage page(session);
        page.firstPage = args[1];
        page.lastPage = args.size() == 3 ? args[2] : "";
        page.search();
    } else if (first == "--category") {
        if (args.size() < 2)
            return usageError("--category needs a name");
        int position = 0;
        for (int c = 1; c < kSpecialCategoryCount; ++c)
            if (common::equalNoCase(args[1], kSpecialCategories[c].name) ||
                (args[1].size() == 1 &&
                 common::equalNoCase(args[1], std::string(1, kSpecialCategories[c].code))))
                position = c;
        if (position == 0) {
            std::fprintf(stderr, "kestrava-cli search: no category '%s'\n", args[1].c_str());
            return cli::kExitFailed;
        }
        CategoryPage page(session);
        page.chooseCategory(position);
        size_t i = 2;
        if (i < args.size() && args[i] == "--sub")
            ++i;
        for (; i < args.size(); ++i) {
            bool found = false;
            for (size_t r = 0; r < page.rows().size(); ++r)
                if (common::equalNoCase(page.rows()[r].name, args[i])) {
                    if (!page.ticked(r))
                        page.clickRow(r);
                    found = true;
                }
            if (!found) {
                std::fprintf(stderr, "kestrava-cli search: no sub-category '%s' in '%s'\n",
                             args[i].c_str(), kSpecialCategories[position].name);
                return cli::kExitFailed;
            }
        }
        page.search();
    } else {
        KeywordPage page(session);
        std::string query;
        for (const auto& a : args) {
            if (a == "--descriptions-only")
                page.descriptionsOnly = true;
            else if (a == "--no-similar")
                page.noSimilarWords = true;
            else
                query += (query.empty() ? "" : " ") + a; // words given apart are one query
        }
        page.query().text = query;
        page.search();
    }
    return printResult(session, json);
}

const cli::CommandRegistrar registrar({
    "search",
    "search QUERY [--descriptions-only] [--no-similar] | --index ENTRY... | "
    "--related ITEM [--kind index|ordered|either] | --pages FIRST [LAST] | "
    "--category NAME --sub NAME...",
    "Searches the bundled catalog as the New Search tab does and prints the result's "
    "description, its count and its items (item, page, description) sorted by "
    "description. An index ENTRY is \"Heading\" or \"Heading: Sub-entry\".",
    runSearch,
    {{"descriptions-only", 0, false, "keyword search in the item descriptions only"},
     {"no-similar", 0, false, "keyword search without similar spellings"},
     {"index", 0, false, "search the index entries given as arguments"},
     {"related", 0, true, "items related to the item number given"},
     {"kind", 0, true, "with --related: index, ordered or either"},
     {"pages", 0, false, "the items of catalog pages FIRST to LAST"},
     {"category", 0, true, "a special category by name or letter"},
     {"sub", 0, false, "with --category: the sub-categories given as arguments"},
     {"json", 0, false, "the result as one JSON object: description, count, items"}},
});

} // namespace
