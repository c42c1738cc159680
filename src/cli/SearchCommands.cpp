// kestrava-cli search: every search kind of the New Search tab over the
// bundled catalog, printing the result as the Search Results tab lists it.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/AsciiCase.h"
#include "common/NumberText.h"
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

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kv;
using namespace kv::search;

// Prints the fault and returns the usage exit code, so a caller can report and leave in one return
// statement.
int usageError(const char* text) {
    std::fprintf(stderr, "kestrava-cli search: %s (see --help)\n", text);
    return cli::kExitUsage;
}

// "Heading" or "Heading: Sub-entry", compared in the index collation.
std::optional<uint32_t> findIndexEntry(const std::string& wanted) {
    // The entries are walked in table order, where a sub-entry belongs to the last heading before
    // it. The heading is therefore remembered on the way: after the heading "Paper", a sub-entry
    // "Colored" is compared as "Paper: Colored". The first match is returned, and nullopt if the
    // walk ends without one.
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
    // No shown result means the search came to nothing, which ends in the failure code with no
    // output here, in JSON as well.
    if (shown == nullptr)
        return cli::kExitFailed;
    if (json) {
        ResultsList& rows = session.results();
        std::string out = "{\"description\": " + cli::jsonString(shown->description()) +
                          ", \"count\": " + std::to_string(shown->count()) + ", \"items\": [";
        // The comma goes before each item but the first, so the list needs no trimming. With no
        // rows the array closes on the same line.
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
        // One item to a line, with tabs between number, page and description, so the output can be
        // split by column.
        std::printf("%s\t%s\t%s\n", r.number.c_str(), r.page.c_str(),
                    cli::toUtf8(r.description).c_str());
    }
    return cli::kExitDone;
}

// A page of --pages as the Pages tab reads its boxes, but written as a
// whole number alone (unsigned: no sign, no blanks, nothing after it). The
// tab checks the range.
bool pageNumber(const std::string& text) {
    // The parsed value is thrown away; the page is later given the text itself. Zero passes this
    // test, while "-3", "12a" and numbers above INT32_MAX are refused.
    if (common::parseNumberIn(text, 0u, uint32_t(INT32_MAX)))
        return true;
    platform::ui().message("Please enter an integer."); // the tab's words for it
    return false;
}

int runSearch(const cli::CommandArgs& given) {
    // The kind of search is chosen by its option (a keyword search without
    // one); the entries, pages, sub-categories or words are the arguments.
    const std::vector<std::string>& args = given.positional;
    std::string kind;
    // All four options are looked at even after one is found, so that a second one is noticed and
    // refused. If none is given, kind stays empty, which stands for a keyword search in the tests
    // below.
    for (const char* option : {"index", "related", "pages", "category"})
        if (given.has(option)) {
            if (!kind.empty())
                return usageError("one kind of search at a time: --index, --related, --pages "
                                  "or --category");
            kind = option;
        }
    // Options that belong to another kind of search are refused rather than ignored, before any
    // search object is made.
    if (given.has("kind") && kind != "related")
        return usageError("--kind goes with --related");
    if (given.has("sub") && kind != "category")
        return usageError("--sub goes with --category");
    if ((given.has("descriptions-only") || given.has("no-similar")) && !kind.empty())
        return usageError("--descriptions-only and --no-similar go with a keyword search");

    // The session is built on the shell and the page on the session, so this order of declaration
    // also makes them go away in the right order, page first.
    SearchShell shell;
    SearchSession session(shell);
    if (kind == "index") {
        if (args.empty())
            return usageError("--index needs one or more entries");
        IndexPage page(session);
        for (const std::string& entry : args) {
            // An unknown entry ends the command before search() is called, so there is never a
            // result for just part of the entries.
            auto k = findIndexEntry(entry);
            if (!k) {
                std::fprintf(stderr, "kestrava-cli search: no index entry '%s'\n", entry.c_str());
                return cli::kExitFailed;
            }
            // An entry given twice is clicked once, so the repeat cannot change the selection
            // again.
            if (!page.selected(*k))
                page.clickRow(*k);
        }
        page.search();
    } else if (kind == "related") {
        if (!args.empty())
            return usageError("unexpected argument after --related ITEM");
        RelatedPage page(session);
        // The value can be taken without a test: this branch is reached when --related was given,
        // and that option is declared with a value.
        page.setItemText(*given.value("related"));
        if (const auto text = given.value("kind")) {
            if (*text == "index")
                page.kind = RelatedKind::SameIndexCategories;
            else if (*text == "ordered")
                page.kind = RelatedKind::OrderedTogether;
            else if (*text == "either")
                page.kind = RelatedKind::Either;
            else
                return usageError("--kind is index, ordered or either");
        }
        page.search();
    } else if (kind == "pages") {
        if (args.empty() || args.size() > 2)
            return usageError("--pages needs FIRST and optionally LAST");
        // Both pages are checked before the page object gets them. The first bad one ends the
        // command, after its message.
        for (const std::string& text : args)
            if (!pageNumber(text))
                return cli::kExitFailed;
        PagesPage page(session);
        page.firstPage = args[0];
        // With a single argument the last page is left empty, and the page object decides what
        // that means.
        page.lastPage = args.size() == 2 ? args[1] : "";
        page.search();
    } else if (kind == "category") {
        const std::string name = *given.value("category");
        int position = 0;
        // Counting starts at 1, so position 0 is free to mean that nothing matched. A category is
        // found by its full name or by its one-letter code, in either case without regard to upper
        // and lower case.
        for (int c = 1; c < kSpecialCategoryCount; ++c)
            if (common::equalNoCase(name, kSpecialCategories[c].name) ||
                (name.size() == 1 &&
                 common::equalNoCase(name, std::string(1, kSpecialCategories[c].code))))
                position = c;
        if (position == 0) {
            std::fprintf(stderr, "kestrava-cli search: no category '%s'\n", name.c_str());
            return cli::kExitFailed;
        }
        CategoryPage page(session);
        page.chooseCategory(position);
        // The arguments are the sub-categories whether or not --sub is written, since it is a flag
        // without a value. Without arguments the search runs on the chosen category with no row
        // clicked here.
        for (const std::string& sub : args) {
            bool found = false;
            // The loop does not stop at the first match, so all rows of that name get ticked. A
            // row that is ticked already is left alone, which keeps a repeated argument from
            // clicking it again.
            for (size_t r = 0; r < page.rows().size(); ++r)
                if (common::equalNoCase(page.rows()[r].name, sub)) {
                    if (!page.ticked(r))
                        page.clickRow(r);
                    found = true;
                }
            if (!found) {
                std::fprintf(stderr, "kestrava-cli search: no sub-category '%s' in '%s'\n",
                             sub.c_str(), kSpecialCategories[position].name);
                return cli::kExitFailed;
            }
        }
        page.search();
    } else {
        if (args.empty())
            return usageError("a query or a search option is needed");
        KeywordPage page(session);
        page.descriptionsOnly = given.has("descriptions-only");
        page.noSimilarWords = given.has("no-similar");
        std::string query;
        // The arguments red and pencil become the query "red pencil".
        for (const std::string& word : args)
            query += (query.empty() ? "" : " ") + word; // words given apart are one query
        page.query().text = query;
        page.search();
    }
    // The page objects are gone by now, but the result is held by the session, so one printing
    // step serves all five kinds of search.
    return printResult(session, given.has("json"));
}

// Constructing this object registers the command. The third value of an option tells whether it
// takes a value: index, pages and sub take none, so their entries arrive as plain arguments, while
// related, kind and category bring their own.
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
