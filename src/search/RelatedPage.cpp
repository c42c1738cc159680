/*
 * Runs related-item searches from the page's saved source, item text and kind, or at once for a
 * given catalog item. Either way relatedSearch() fills a new set and returns a text: on failure it
 * is shown as a message, on success it becomes the description recorded with the session. Typing
 * an item or choosing a prior search also switches the source.
 */
#include "search/RelatedPage.h"

#include "itemdb/TableHeader.h"
#include "platform/Ui.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

namespace kv::search {

bool RelatedPage::priorSearchEnabled() const {
    return m_session.relatedList().enabled;
}

void RelatedPage::setSource(Source source) {
    // Ignores the request while the list is disabled, so the source cannot point at an empty
    // history.
    if (source == Source::PriorSearch && !priorSearchEnabled())
        return;
    m_source = source;
}

void RelatedPage::setItemText(std::string text) {
    m_itemText = std::move(text);
    m_source = Source::TypedItem;
}

void RelatedPage::choosePriorSearch(int position) {
    if (!priorSearchEnabled())
        return;
    m_session.chooseRelatedEntry(position);
    m_source = Source::PriorSearch;
}

void RelatedPage::search() {
    const bool prior = m_source == Source::PriorSearch;
    usage::countUse(prior ? usage::word::RelatedPriorSearch : usage::word::RelatedTypedSearch);
    // Null for a typed item as well, which is how relatedSearch() knows to read the item text
    // instead.
    const CSearchResult* source = prior ? m_session.relatedList().selected() : nullptr;
    if (prior && source == nullptr)
        return; // the button is disabled until a search is recorded
    common::ItemSet items(itemdb::tableHeader().itemCount);
    m_session.shell().setWaitCursor(true);
    SearchOutcome outcome = relatedSearch(items, m_itemText, source, kind);
    // Reset before the outcome is examined, so no message box appears under the wait cursor.
    m_session.shell().setWaitCursor(false);
    if (!outcome.ok) {
        platform::ui().message(outcome.text);
        return;
    }
    m_session.recordSearchResult(outcome.text, std::move(items));
}

void RelatedPage::prefillRelated(itemdb::ItemIndex item) {
    // Source, kind and text are set before the tab is shown; whatever the user had entered on the
    // page is replaced.
    m_source = Source::TypedItem;
    kind = RelatedKind::OrderedTogether;
    m_itemText = itemdb::formatItemNumber(itemdb::itemNumberAt(item));
    m_session.shell().showNewSearchTab(SearchPage::Related);
}

void orderedWithSearch(SearchSession& session, itemdb::ItemIndex item) {
    common::ItemSet items(itemdb::tableHeader().itemCount);
    session.shell().setWaitCursor(true);
    SearchOutcome outcome =
        relatedSearch(items, itemdb::formatItemNumber(itemdb::itemNumberAt(item)), nullptr,
                      RelatedKind::OrderedTogether);
    session.shell().setWaitCursor(false);
    if (!outcome.ok) {
        platform::ui().message(outcome.text);
        return;
    }
    // An empty result gets its own explanation and is not recorded, whereas RelatedPage::search()
    // hands an empty set on to the session.
    if (items.empty()) {
        platform::ui().message(
            "No items match your search. This is probably because the item you are searching "
            "on is a new product and we do not yet have enough information to tell you what "
            "people order with it.");
        return;
    }
    session.recordSearchResult(outcome.text, std::move(items));
}

} // namespace kv::search
