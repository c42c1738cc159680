/*
 * Turns the expanded items, the trimmed index and a few hand-written source files into the
 * catalog's binary tables, and keeps a GeneratedItem list beside them. The word bank is the hub:
 * buildWords() chooses and numbers the words, and the item, index and similar-word steps then
 * refer to words by those numbers through m_wordIndex. Items are referred to by their position in
 * the drafts, which must not change during a run. Each step fills its own header fields, so the
 * header is written last, and the first error ends the run.
 */
#include "generator/TableEmitter.h"

#include "formats/NumberText.h"
#include "formats/SearchTableWriter.h"
#include "formats/TextEncoder.h"
#include "formats/WordBankWriter.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableIds.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kv::build {

namespace {

using itemdb::ItemIndex;
using itemdb::ItemNumber;

// The index collation: blanks for '/' and '-', no case, some marks skipped.
std::string collationKey(std::string_view text) {
    // "Pipets, 5-mL" gives "PIPETS 5 ML": the comma is dropped and the hyphen becomes a blank.
    // Bytes outside printable ASCII are dropped too, so they do not affect the order unless two
    // keys are equal.
    std::string key;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E || c == '\'' || c == '"' || c == ',')
            continue;
        if (c == '/' || c == '-')
            c = ' ';
        key.push_back(static_cast<char>(std::toupper(c)));
    }
    return key;
}

bool collationLess(const std::string& a, const std::string& b) {
    const std::string ka = collationKey(a), kb = collationKey(b);
    if (ka != kb)
        return ka < kb;
    // Texts with the same key, such as "T-tube" and "T tube", still need a fixed order; the plain
    // comparison puts the one with the blank first.
    return a < b;
}

// Categories keep the order of their blocks in categories.txt.
size_t categoryOrder(const SourceFile& file, char code) {
    // The result is a block position, good just for comparing. A code with several blocks takes
    // the place of its first, and an unknown code sorts last. Reading name[0] relies on
    // writeCategories() having checked the names before it sorts.
    for (size_t i = 0; i < file.blocks.size(); ++i)
        if (file.blocks[i].kind == "category" && file.blocks[i].name[0] == code)
            return i;
    return file.blocks.size();
}

} // namespace

std::optional<BuildError> TableEmitter::run() {
    // Must come before buildWords(), which gives the words in m_required first claim on the bank.
    if (auto e = loadSimilar())
        return e;
    if (auto e = buildWords())
        return e;
    if (auto e = writeItems())
        return e;
    if (auto e = writeIndex())
        return e;
    if (auto e = writePages())
        return e;
    if (auto e = writeCategories())
        return e;
    if (auto e = writeSimilar())
        return e;
    if (auto e = writeShort())
        return e;
    writeHeader();
    return std::nullopt;
}

std::optional<BuildError> TableEmitter::loadSimilar() {
    if (auto e = readSourceFile(m_dir / "similar.txt", "similar.txt", m_similarFile))
        return e;
    for (const auto& block : m_similarFile.blocks) {
        if (!block.kind.empty())
            return m_similarFile.error(block.line,
                                       "similar.txt holds only \"key: Word, Word\" lines");
        for (const auto& f : block.fields) {
            auto words = splitTrim(f.value, ",");
            // splitTrim returns at least one part, so an empty value shows up as an empty first
            // word.
            if (f.key.find(' ') != std::string::npos || words.empty() || words[0].empty())
                return m_similarFile.error(f.line, "expected \"key: Word, Word\"");
            m_similar.push_back({f.key, words, f.line});
            // Required words rank first within their group in buildWords(); writeSimilar() later
            // looks each of them up in the bank.
            for (const auto& w : words)
                m_required.insert(w);
        }
    }
    return std::nullopt;
}

// Counts the words of descriptions and index, sorts them into three groups, fills each group to
// its budget and numbers the result. The index must be trimmed before this, or words of dropped
// headings would compete for places.
std::optional<BuildError> TableEmitter::buildWords() {
    SourceFile stop;
    if (auto e = readSourceFile(m_dir / "stopwords.txt", "stopwords.txt", stop))
        return e;
    std::set<std::string> stopWords;
    for (const auto& block : stop.blocks)
        for (const auto& f : block.fields)
            for (const auto& w : splitTrim(f.value, " "))
                if (!w.empty())
                    stopWords.insert(w);

    // These count occurrences, not items: a word that stands twice in one description adds 2.
    std::map<std::string, long> descriptionCount, indexCount;
    for (const auto& d : m_items.drafts)
        for (const auto& line : d.lines)
            for (auto w : TextEncoder::words(line))
                ++descriptionCount[std::string(w)];
    for (const auto& [heading, h] : m_index.headings()) {
        for (auto w : TextEncoder::words(heading))
            ++indexCount[std::string(w)];
        for (const auto& [sub, items] : h.subs)
            for (auto w : TextEncoder::words(sub))
                ++indexCount[std::string(w)];
    }
    struct Candidate {
        long priority; // lower first
        long count;
        std::string word;
    };
    std::vector<Candidate> g1, g2, g3;
    auto storable = [](const std::string& w) {
        return w.size() >= kMinWordLength && w.size() <= kMaxWordLength;
    };
    // Starts from the index counts and adds the description counts, so a word used 3 times in the
    // index and 5 times in descriptions enters once, with 8.
    std::map<std::string, long> all = indexCount;
    for (const auto& [w, n] : descriptionCount)
        all[w] += n;
    for (const auto& [w, n] : all) {
        // Words of unfit length get no place in the bank, so the encoder's lookup finds nothing
        // for them.
        if (!storable(w))
            continue;
        // The order of the tests decides the group. A stop word goes to group 3 even if it is
        // required or stands in descriptions, and a word without a letter, such as "250", follows
        // the stop words there. A word found in any description belongs to group 1, however often
        // the index uses it; group 2 gets those that the index alone uses. In group 1 required
        // words come first and words in m_items.codes last.
        if (stopWords.count(w) || !hasLetter(w))
            g3.push_back({stopWords.count(w) ? 0 : 1, n, w});
        else if (descriptionCount.count(w))
            g1.push_back({m_required.count(w) ? 0 : m_items.codes.count(w) ? 2 : 1, n, w});
        else
            g2.push_back({m_required.count(w) ? 0 : 1, n, w});
    }
    std::vector<std::string> groups[3];
    const long budgets[3] = {m_budget.counts().group1, m_budget.counts().group2,
                             m_budget.counts().group3};
    std::vector<Candidate>* candidates[3] = {&g1, &g2, &g3};
    const char* names[3] = {"description", "index-only", "unsearchable"};
    for (int g = 0; g < 3; ++g) {
        auto& c = *candidates[g];
        // Each group must reach its budget exactly: too few candidates is an error, and surplus
        // ones are cut after ranking.
        if (long(c.size()) < budgets[g])
            return m_budget.error("words", "the source holds " + std::to_string(c.size()) + " " +
                                               names[g] + " words, fewer than the " +
                                               std::to_string(budgets[g]) + " asked for");
        // Priority outweighs count: a required word used once beats an ordinary one used 500
        // times. The word itself settles the remaining ties, so the selection is repeatable.
        std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
            if (a.priority != b.priority)
                return a.priority < b.priority;
            if (a.count != b.count)
                return a.count > b.count;
            return a.word < b.word;
        });
        for (long i = 0; i < budgets[g]; ++i)
            groups[g].push_back(c[size_t(i)].word);
        // The ranking has done its work, so the chosen words now take the bank's own order.
        // Sorting group by group keeps each group in one unbroken run of numbers: with budgets of
        // 3000, 500 and 400, group 2 has 3000 to 3499 and group 3 has 3500 to 3899. writeSimilar()
        // depends on this.
        std::sort(groups[g].begin(), groups[g].end(), wordBankLess);
        m_out.words.insert(m_out.words.end(), groups[g].begin(), groups[g].end());
    }
    // A word's number is its position in m_out.words, so that list must not be reordered after
    // this.
    for (uint32_t i = 0; i < m_out.words.size(); ++i)
        m_wordIndex[m_out.words[i]] = i;
    auto result = writeWordBank(m_out.words, m_out.tables);
    if (result.error)
        return m_budget.error("words", *result.error);
    m_out.header.wordGroup1 = static_cast<uint16_t>(budgets[0]);
    m_out.header.wordGroup2 = static_cast<uint16_t>(budgets[1]);
    m_out.header.wordGroup3 = static_cast<uint16_t>(budgets[2]);
    m_out.header.wordTextLength = static_cast<uint16_t>(result.textLength);
    return std::nullopt;
}

// Needs buildWords() first, since an empty m_wordIndex would make each lookup fail. The lookup
// matches the exact spelling, case included. It reads the map through this, so the encoder must
// not outlive the emitter.
TextEncoder TableEmitter::encoder() const {
    return TextEncoder([this](std::string_view w) -> std::optional<uint32_t> {
        auto it = m_wordIndex.find(std::string(w));
        if (it == m_wordIndex.end())
            return std::nullopt;
        return it->second;
    });
}

std::optional<BuildError> TableEmitter::writeItems() {
    const TextEncoder enc = encoder();
    for (size_t i = 0; i < m_items.drafts.size(); ++i) {
        const Draft& d = m_items.drafts[i];
        // A copy, because the encoded description and the companions go into the output and the
        // draft stays as it is.
        ItemSpec spec = d.spec;
        std::string description = d.lines[0];
        // Finds the last filled line, so trailing empty lines are dropped but an inner one stays:
        // "A", "B", "" becomes "A\nB", while "A", "", "C" becomes "A\n\nC".
        int last = d.lines[2].empty() ? (d.lines[1].empty() ? 0 : 1) : 2;
        for (int l = 1; l <= last; ++l)
            description += "\n" + d.lines[l];
        auto encoded = enc.encode(description);
        if (!encoded)
            return d.family->error(d.family->text[0].line, "cannot encode \"" + description + "\"");
        spec.description = std::move(*encoded);
        spec.orderedWith = companions(static_cast<ItemIndex>(i));
        m_out.specs.push_back(std::move(spec));
        // Added in step with m_out.specs, so position i means the same item in the drafts, the
        // specs and this list. The description is kept here as readable text, not encoded.
        GeneratedItem g;
        g.number = d.number;
        g.family = d.family->id;
        g.path = d.family->path;
        g.description = description;
        g.familyText = d.family->about;
        g.familyTitle = d.family->title;
        g.catalogPage = d.spec.catalogPage;
        g.packageSize = d.spec.packageSize;
        g.liveMaterial = d.spec.liveMaterial;
        // The status is optional; an item without one counts as current.
        g.discontinued = d.spec.status && (*d.spec.status & itemdb::record::StatusDiscontinued);
        g.inCatalogTree = !d.hidden;
        g.entryIcons = d.family->entryIcons;
        g.entryNote = d.family->entryNote;
        g.hazards = d.hazards;
        m_out.items.push_back(std::move(g));
    }
    if (auto error = writeItemTables(m_out.specs, m_out.tables))
        return m_budget.error("items", *error);
    m_out.header.itemCount = static_cast<uint16_t>(m_items.drafts.size());
    m_out.header.itemTableCount = itemdb::table::ItemRecordTableCount;
    return std::nullopt;
}

// Neighbours in the family, then items of the families it is bought with.
std::vector<uint16_t> TableEmitter::companions(ItemIndex i) const {
    // The list may end up shorter than f.companions, since add() refuses the item itself, repeats
    // and anything past that limit.
    const Draft& d = m_items.drafts[i];
    const Family& f = *d.family;
    std::vector<uint16_t> out;
    auto add = [&](ItemIndex other) {
        if (other != i && out.size() < size_t(f.companions) &&
            std::find(out.begin(), out.end(), other) == out.end())
            out.push_back(other);
    };
    const auto& own = m_items.byFamily.at(f.id);
    // The binary search needs the family's item list in ascending order and expects i to be in it.
    // With items 40, 41 and 42, item 41 gets 40 and 42, while item 40 has just 41 as a neighbour.
    const auto at = std::lower_bound(own.begin(), own.end(), i) - own.begin();
    if (at > 0)
        add(own[size_t(at) - 1]);
    if (size_t(at) + 1 < own.size())
        add(own[size_t(at) + 1]);
    // Each round offers one item from each "with" family, so no single family fills the list while
    // others wait. The pick is computed from the item number, the round and the length of the
    // family id, which spreads the choices over a family without a random source. A repeated pick
    // is dropped, and further rounds give other picks a chance.
    for (int round = 0; round < 3 && out.size() < size_t(f.companions); ++round)
        for (const auto& w : f.with) {
            // at() throws for an unknown id, so the "with" names must have passed
            // FamilySource::checkWith().
            const auto& items = m_items.byFamily.at(w);
            if (!items.empty())
                add(items[mix(uint64_t(d.number) * 31 + uint64_t(round) * 7 + w.size()) %
                          items.size()]);
        }
    return out;
}

std::optional<BuildError> TableEmitter::writeIndex() {
    const TextEncoder enc = encoder();
    std::vector<std::string> headings;
    for (const auto& [text, h] : m_index.headings())
        headings.push_back(text);
    // The map holds the headings in plain byte order, so they are sorted again by the index
    // collation.
    std::sort(headings.begin(), headings.end(), collationLess);
    std::vector<IndexEntrySpec> entries;
    auto encode = [&](const std::string& text, IndexEntrySpec& e) -> std::optional<BuildError> {
        auto bytes = enc.encode(text);
        if (!bytes)
            return m_index.file().error(0, "cannot encode index text \"" + text + "\"");
        e.text = std::move(*bytes);
        return std::nullopt;
    };
    for (const auto& text : headings) {
        const auto& h = m_index.headings().at(text);
        // The output is one flat list in which a heading is followed directly by its sub-entries,
        // so the order of the pushes alone tells which heading a sub-entry belongs to. A heading
        // without items of its own still gets its entry. The sets deliver the items in ascending
        // order without repeats.
        IndexEntrySpec heading;
        heading.heading = true;
        heading.items.assign(h.items.begin(), h.items.end());
        if (auto e = encode(text, heading))
            return e;
        entries.push_back(std::move(heading));
        std::vector<std::string> subs;
        for (const auto& [sub, items] : h.subs)
            subs.push_back(sub);
        std::sort(subs.begin(), subs.end(), collationLess);
        for (const auto& sub : subs) {
            IndexEntrySpec e;
            const auto& items = h.subs.at(sub);
            e.items.assign(items.begin(), items.end());
            if (auto err = encode(sub, e))
                return err;
            entries.push_back(std::move(e));
        }
    }
    uint16_t headingCount = 0;
    if (auto error = writeIndexTables(entries, m_out.tables, headingCount))
        return m_budget.error("index entries", *error);
    m_out.header.indexEntryCount = static_cast<uint16_t>(entries.size());
    m_out.header.indexHeadingCount = headingCount;
    return std::nullopt;
}

std::optional<BuildError> TableEmitter::writePages() {
    // The page number is the subscript and 0 means no page, so slot 0 stays empty and items must
    // have pages from 1 to pages - 1; a budget of 200 gives 1 to 199. Walking the drafts in order
    // leaves each page's items ascending.
    std::vector<std::vector<ItemIndex>> pages(size_t(m_budget.counts().pages));
    for (size_t i = 0; i < m_items.drafts.size(); ++i)
        if (auto p = m_items.drafts[i].spec.catalogPage)
            pages[p].push_back(static_cast<ItemIndex>(i));
    if (auto error = writePageTables(pages, m_out.tables))
        return m_budget.error("pages", *error);
    m_out.header.pageCount = static_cast<uint16_t>(m_budget.counts().pages);
    return std::nullopt;
}

std::optional<BuildError> TableEmitter::writeCategories() {
    SourceFile file;
    if (auto e = readSourceFile(m_dir / "categories.txt", "categories.txt", file))
        return e;
    std::vector<SubCategorySpec> subs;
    for (const auto& block : file.blocks) {
        if (block.kind.empty() && block.fields.empty())
            continue;
        // The one-character check also lets the code below and categoryOrder() read name[0].
        if (block.kind != "category" || block.name.size() != 1 ||
            std::string("NTCSGHP").find(block.name[0]) == std::string::npos)
            return file.error(block.line, "expected \"[category X]\" with X one of N T C S G H P");
        for (const auto& f : block.fields) {
            SubCategorySpec s;
            s.code = block.name[0];
            // The field's key is the sub-category's name and its value selects the items.
            s.name = f.key;
            if (auto e = m_items.select(file, f.line, f.value, 40, true, s.items))
                return e;
            subs.push_back(std::move(s));
        }
    }
    // The Categories page finds a row by binary search over a category's
    // rows, so each category's sub-categories stand in word-bank order.
    std::stable_sort(subs.begin(), subs.end(),
                     [&](const SubCategorySpec& a, const SubCategorySpec& b) {
                         // Categories follow their blocks and not their letters. Rows with equal
                         // names stay in file order through the stable sort.
                         if (a.code != b.code)
                             return categoryOrder(file, a.code) < categoryOrder(file, b.code);
                         return wordBankLess(a.name, b.name);
                     });
    uint16_t count = 0;
    if (auto error = writeSubCategoryTables(subs, m_out.tables, count))
        return file.error(0, *error);
    // The writer's count includes the end record, so the budget must too: 40 sub-categories need a
    // budget of 41. More is as much an error as fewer.
    if (count != m_budget.counts().subCategories)
        return m_budget.error("sub-categories",
                              "categories.txt makes " + std::to_string(count) +
                                  " records with the end record, not " +
                                  std::to_string(m_budget.counts().subCategories));
    m_out.header.subCategoryCount = count;
    return std::nullopt;
}

std::optional<BuildError> TableEmitter::writeSimilar() {
    std::vector<SimilarWordSpec> records;
    // Groups 1 and 2 take the lowest numbers in the bank, so a single comparison tells a
    // searchable word from one of group 3.
    const uint32_t searchable = uint32_t(m_budget.counts().group1 + m_budget.counts().group2);
    for (const auto& s : m_similar) {
        SimilarWordSpec r;
        r.key = s.key;
        for (const auto& w : s.words) {
            auto it = m_wordIndex.find(w);
            // Being required does not guarantee a place: a similar word that is also a stop word
            // lands in group 3 and is refused here, as is one that missed its group's budget. The
            // key itself is not looked up, so it need not be in the bank.
            if (it == m_wordIndex.end() || it->second >= searchable)
                return m_similarFile.error(s.line,
                                           "\"" + w + "\" is not a searchable word of the bank");
            r.words.push_back(static_cast<uint16_t>(it->second));
        }
        records.push_back(std::move(r));
    }
    if (auto error = writeSimilarWords(records, m_out.tables))
        return m_similarFile.error(0, *error);
    return std::nullopt;
}

// Items that left the catalog keep a short description for old orders:
// numbers past each family's last suffix, taken family by family in
// turn; every 25th current item has one too.
std::optional<BuildError> TableEmitter::writeShort() {
    // Numbers in use, so that a made-up old item does not take the number of a current one.
    std::set<ItemNumber> live;
    for (const auto& d : m_items.drafts)
        live.insert(d.number);
    std::map<ItemNumber, std::string> records;
    const size_t want = size_t(m_budget.counts().shortDescriptions);
    // Current items get at most an eighth of the records: for 400 wanted that is 50, from drafts
    // 0, 25, 50 and so on up to 1225.
    for (size_t i = 0; i < m_items.drafts.size() && records.size() < want / 8; i += 25)
        records[m_items.drafts[i].number] = m_items.drafts[i].lines[0];
    std::vector<std::vector<const Draft*>> firsts(m_families.size());
    std::map<const Family*, size_t> familyAt;
    // Looked up by address, so the drafts must point at the families in m_families itself and not
    // at copies.
    for (size_t f = 0; f < m_families.size(); ++f)
        familyAt[&m_families[f]] = f;
    for (const auto& d : m_items.drafts)
        if (d.position % d.family->lastCount == 0)
            firsts[familyAt[d.family]].push_back(&d);
    // One try per family and round spreads the records over the families. The limit of 100 rounds
    // ends the search when the families cannot yield enough numbers.
    for (size_t round = 0; records.size() < want && round < 100; ++round) {
        for (size_t f = 0; f < m_families.size() && records.size() < want; ++f) {
            const auto& list = firsts[f];
            if (list.empty())
                continue;
            const Draft* d = list[(round * 7) % list.size()];
            // Starts just past the run's last item and moves on with the rounds. With 3 runs of 6
            // items, rounds 0 to 3 use runs 0, 1, 2, 0 and suffixes 6, 7, 8, 7.
            const size_t suffix = d->family->lastCount + round / list.size() + round % 3;
            if (suffix > 99)
                continue;
            const ItemNumber n = d->number + static_cast<ItemNumber>(suffix);
            // emplace leaves an existing record alone, so a number reached twice keeps its first
            // text and adds nothing to the count.
            if (!live.count(n))
                records.emplace(n, d->lines[0]);
        }
    }
    if (records.size() < want)
        return m_budget.error("short descriptions", "only " + std::to_string(records.size()) +
                                                        " short descriptions could be made");
    // The map hands the records over in ascending number order, each number once.
    std::vector<std::pair<ItemNumber, std::string>> list(records.begin(), records.end());
    if (auto error = writeShortDescriptions(list, m_out.tables))
        return m_budget.error("short descriptions", *error);
    m_out.header.shortDescriptionCount = static_cast<uint16_t>(list.size());
    return std::nullopt;
}

// Runs after the other steps, because each of them leaves its counts in m_out.header.
void TableEmitter::writeHeader() {
    m_out.header.unused16 = static_cast<uint16_t>(m_budget.counts().unread);
    writeTableHeader(m_out.header, m_out.tables);
}

} // namespace kv::build
