/*
 * Finds items related to one typed item or to the items of a prior search. Relations come from two
 * sources: index entries whose item list contains a source item, and the ordered-with lists; the
 * kind selects one or both. The source is checked and the description written first, then matches
 * are added to the caller's set, which is not cleared here.
 */
#include "search/RelatedSearch.h"

#include "itemdb/IndexTables.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableHeader.h"
#include "search/CSearchResult.h"
#include "search/IndexSearch.h"

#include <cstring>

namespace kv::search {

namespace {

// Whether a run list holds the item; the walk stops at the first run that
// starts beyond it.
bool listHolds(std::span<const uint8_t> list, itemdb::ItemIndex item) {
    itemdb::ItemRunReader reader(list);
    while (auto run = reader.next()) {
        if (run->first > item)
            return false;
        // A run with first 100 and count 5 covers 100 to 104.
        if (item < run->first + run->count)
            return true;
    }
    return false;
}

bool listHoldsAny(std::span<const uint8_t> list, const common::ItemSet& items) {
    itemdb::ItemRunReader reader(list);
    while (auto run = reader.next()) {
        // The lowest member at or after the run's start decides: for a run of 100 to 104 and
        // members 90 and 103 it is 103, a hit. If that member lies past the run, no other can be
        // inside it.
        auto next = items.nextMember(run->first);
        if (next && *next < run->first + run->count)
            return true;
    }
    return false;
}

void addOrderedWith(common::ItemSet& result, itemdb::ItemIndex item) {
    itemdb::ItemIndex with[256];
    const int n = itemdb::readOrderedWith(item, with, 256);
    // At most 256 items are read for one source item, and those beyond the set's size are dropped.
    for (int i = 0; i < n; ++i)
        if (with[i] < result.size())
            result.insert(with[i]);
}

} // namespace

SearchOutcome relatedSearch(common::ItemSet& result, std::string_view itemText,
                            const CSearchResult* prior, RelatedKind kind) {
    SearchOutcome out;
    itemdb::ItemIndex item = 0;
    // A prior result takes precedence, and the item text is then not looked at.
    if (prior != nullptr) {
        // Ordered-with data is read once per source item, so large sources are refused. The
        // index-only kind walks the entries once whatever the source's size, and is exempt. The
        // message spells out the limit, so it must change together with the constant.
        if (prior->count() > kMaxOrderedWithSource && kind != RelatedKind::SameIndexCategories) {
            out.text = "Sorry, you cannot perform a search for \"items ordered together\" with "
                       "items found by a search that itself found more than 500 items.";
            return out;
        }
        // Indexed by the kind's numeric value, as is the table for typed items below, so both must
        // follow the order of the enum.
        static const char* const kPrefix[] = {"Indexed with: ", "Ordered with: ", "Related to: "};
        out.text = kPrefix[static_cast<int>(kind)] + prior->description();
    } else {
        auto number = itemdb::parseItemNumber(itemText);
        if (!number) {
            out.text = "Missing or invalid item number. You must enter an item number (in the "
                       "format \"99999\", \"9999999\" or \"99999-99\").";
            return out;
        }
        auto found = itemdb::findItem(*number);
        if (!found) {
            out.text = "Sorry, \"" + std::string(itemText) + "\" is not a valid item number.";
            return out;
        }
        item = *found;
        static const char* const kPrefix[] = {"In index with ", "Often ordered with ",
                                              "Related to "};
        itemdb::ItemRecord record = itemdb::readItemRecord(item);
        // The length is bounded by the field width, since a description that fills its field need
        // not end in a zero.
        out.text = kPrefix[static_cast<int>(kind)] + itemdb::formatItemNumber(*number) + " - " +
                   std::string(record.description[0],
                               ::strnlen(record.description[0], itemdb::kDescriptionWidth));
    }

    // Each of the two blocks excludes just the kind that belongs to the other, so the combined
    // kind runs both into the same set.
    if (kind != RelatedKind::OrderedTogether) {
        const uint32_t entries = itemdb::tableHeader().indexEntryCount;
        for (uint32_t k = 0; k < entries; ++k) {
            auto list = itemdb::indexItemList(k);
            if (list.empty())
                continue;
            // One hit brings in the entire list of that index entry, not only the matching run.
            if (prior ? listHoldsAny(list, prior->items()) : listHolds(list, item))
                addRunItems(result, list);
        }
    }
    if (kind != RelatedKind::SameIndexCategories) {
        if (prior) {
            const auto& items = prior->items();
            // Restarting one past the last member visits each source item once, in ascending
            // order.
            for (auto i = items.nextMember(0); i; i = items.nextMember(*i + 1))
                addOrderedWith(result, static_cast<itemdb::ItemIndex>(*i));
        } else {
            addOrderedWith(result, item);
        }
    }
    // Set only after the source has passed its checks; the early returns leave it at its default
    // and carry the message in text.
    out.ok = true;
    return out;
}

} // namespace kv::search
