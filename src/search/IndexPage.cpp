/*
 * Shows the index entries as rows and turns the ticked ones into a search result. Row text is
 * decoded from the tables on demand. search() passes an empty item set to searchSelected(), which
 * fills it and writes the description, then hands both to the session and clears the selection, or
 * shows the message and stops.
 */
#include "search/IndexPage.h"

#include "itemdb/IndexTables.h"
#include "itemdb/TableHeader.h"
#include "platform/Ui.h"
#include "search/IndexSearch.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

namespace kv::search {

IndexPage::IndexPage(SearchSession& session)
    : m_session(session), m_offsets(itemdb::indextable::Offsets),
      m_entriesTable(itemdb::indextable::Entries), m_entries(itemdb::tableHeader().indexEntryCount),
      m_selected(m_entries) {}

IndexPage::Row IndexPage::row(uint32_t k) const {
    Row r;
    IndexEntryText e = indexEntryText(k, true);
    r.text = e.text;
    r.marker = e.hasItems ? Marker::CheckBox : Marker::Plain;
    r.ticked = m_selected.contains(k);
    if (!e.heading) {
        r.textX = 43;
        // A sub-entry closes its group when a heading or the end of the table follows; the range
        // test comes first so that no entry past the end is read.
        const bool last = k + 1 >= m_entries || indexEntryText(k + 1, false).heading;
        r.connector = last ? Connector::Last : Connector::Middle;
    }
    return r;
}

void IndexPage::clickRow(uint32_t k) {
    if (k >= m_entries || !indexEntryText(k, false).hasItems)
        return;
    if (m_selected.contains(k))
        m_selected.erase(k);
    else
        m_selected.insert(k);
}

int32_t IndexPage::findRow(std::string_view typed) const {
    return findIndexHeading(typed);
}

IndexPage::Outcome IndexPage::searchSelected(common::ItemSet& items) const {
    if (m_selected.empty())
        return {false, "You have not selected any index entries to find. Please select one or "
                       "more entries and then reselect \"Search\"."};
    std::string description = "Index: ";
    bool full = false;
    bool first = true;
    int64_t rememberedHeading = -1;
    int64_t heading = -1; // the nearest heading before the entry being looked at
    uint32_t scanned = 0;
    for (auto k = m_selected.nextMember(0); k; k = m_selected.nextMember(*k + 1)) {
        addIndexEntryItems(items, *k);
        if (full)
            continue;
        // Selected entries come in ascending order, so this walk resumes where it stopped instead
        // of starting over. It ends before *k, leaving a selected heading to be noted on a later
        // round.
        for (; scanned < *k; ++scanned)
            if (indexEntryText(scanned, false).heading)
                heading = scanned;
        IndexEntryText entry = indexEntryText(*k, true);
        std::string piece = first ? "" : "; ";
        if (entry.heading) {
            piece += entry.text;
        } else if (heading >= 0 && heading == rememberedHeading) {
            // Same heading as the last sub-entry named, so it is not repeated: "birds" and "fish"
            // under "Animals" read "Index: Animals: birds, fish".
            piece = ", " + entry.text;
        } else {
            if (heading >= 0)
                piece += indexEntryText(static_cast<uint32_t>(heading), true).text + ": ";
            piece += entry.text;
            rememberedHeading = heading;
        }
        first = false;
        // The opening "Index: " takes 7, so a first piece of 52 characters fits at 59 and one of
        // 53 gives "Index: ...".
        if (description.size() + piece.size() >= kDescriptionLimit) {
            description += "...";
            full = true;
        } else {
            description += piece;
        }
    }
    return {true, description};
}

void IndexPage::search() {
    usage::countUse(usage::word::IndexSearch);
    common::ItemSet items(itemdb::tableHeader().itemCount);
    m_session.shell().setWaitCursor(true);
    Outcome outcome = searchSelected(items);
    m_session.shell().setWaitCursor(false);
    if (!outcome.ok) {
        platform::ui().message(outcome.text);
        return;
    }
    m_selected.clearAll();
    m_session.recordSearchResult(outcome.text, std::move(items));
}

} // namespace kv::search
