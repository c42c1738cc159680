#pragma once

#include "itemdb/ItemNumbers.h"
#include "search/RelatedSearch.h"

#include <string>

namespace kv::search {

class SearchSession;

// The Related page: search for items related to a typed item ("I&tem:") or
// to any item of a prior search (the session's related list), of a kind.
// Source, kind and item text persist between searches.
class RelatedPage {
public:
    enum class Source { TypedItem = 0, PriorSearch = 1 };

    explicit RelatedPage(SearchSession& session) : m_session(session) {}

    Source source() const { return m_source; }
    // The prior-search button follows its list: disabled before the first result.
    bool priorSearchEnabled() const;
    void setSource(Source source);
    RelatedKind kind = RelatedKind::OrderedTogether;

    const std::string& itemText() const { return m_itemText; }
    // Typing selects the item button.
    void setItemText(std::string text);
    // Choosing in the history list selects the prior-search button.
    void choosePriorSearch(int position);

    void search();

    // From the item dialog: the item's number, typed-item source, kind 1,
    // then the New Search tab's Related page.
    void prefillRelated(itemdb::ItemIndex item);

private:
    SearchSession& m_session;
    Source m_source = Source::TypedItem;
    std::string m_itemText;
};

// From a catalog entry's related-items button: an immediate search for the
// items often ordered with this one.
void orderedWithSearch(SearchSession& session, itemdb::ItemIndex item);

} // namespace kv::search
