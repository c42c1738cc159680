/*
 * Runs the category page: choosing a category turns its sub-category records into rows, clicks
 * tick rows, and a search gathers the items of the ticked ones under a short description. The
 * selection is a set of row positions, not record numbers, so rows and selection are replaced
 * together. A search with no category or no tick ends in a message; otherwise the items go to the
 * session and the ticks are cleared.
 */
#include "search/CategoryPage.h"

#include "itemdb/CategoryTables.h"
#include "itemdb/TableHeader.h"
#include "platform/Ui.h"
#include "search/FindBox.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

namespace kv::search {

bool categorySearch(std::string& description, common::ItemSet& result,
                    const std::vector<CategoryRow>& rows, const common::ItemSet& selected,
                    std::string_view prefix) {
    if (selected.empty()) {
        description = "You have not selected any sub-categories to find. Please select one or "
                      "more sub-categories and then reselect \"Search\".";
        return false;
    }
    description = prefix;
    bool full = false;
    bool first = true;
    for (auto r = selected.nextMember(0); r && *r < rows.size(); r = selected.nextMember(*r + 1)) {
        const CategoryRow& row = rows[*r];
        // A record that cannot be read adds no items, though its row is still named below.
        if (auto sub = itemdb::subCategoryAt(row.record))
            for (uint32_t j = 0; j < sub->itemCount(); ++j)
                if (sub->itemAt(j) < result.size())
                    result.insert(sub->itemAt(j));
        // Naming has stopped, but the loop goes on so that later rows still add their items.
        if (full)
            continue;
        // The separator is not counted: after "Subj:" (5) a first name of 58 characters passes at
        // 63, while one of 59 reaches 64 and gives "Subj:...".
        if (row.name.size() + description.size() >= CategoryPage::kDescriptionLimit) {
            description += "...";
            full = true;
            continue;
        }
        description += first ? " " : ", ";
        description += row.name;
        first = false;
    }
    return true;
}

CategoryPage::CategoryPage(SearchSession& session)
    : m_session(session), m_records(itemdb::categorytable::Records) {}

void CategoryPage::chooseCategory(int position) {
    if (position < 0 || position >= kSpecialCategoryCount)
        position = 0;
    m_category = position;
    m_rows.clear();
    m_findText.clear();
    if (position != 0) {
        const uint8_t code = static_cast<uint8_t>(kSpecialCategories[position].code);
        const uint32_t records = itemdb::tableHeader().subCategoryCount;
        for (uint32_t i = 0; i < records; ++i) {
            auto sub = itemdb::subCategoryAt(i);
            // Rows keep record order and are not sorted here, so find() depends on the records of
            // one code standing in ascending name order.
            if (sub && sub->code == code)
                m_rows.push_back({i, sub->nameOffset, std::string(sub->name)});
        }
    }
    // One position per row, nothing ticked; clickRow() bounds its row by m_rows, so the sizes must
    // agree.
    m_selected = common::ItemSet(static_cast<uint32_t>(m_rows.size()));
}

void CategoryPage::clickRow(size_t row) {
    if (row >= m_rows.size())
        return;
    const auto r = static_cast<uint32_t>(row);
    if (m_selected.contains(r))
        m_selected.erase(r);
    else
        m_selected.insert(r);
}

size_t CategoryPage::find(std::string_view typed) {
    m_findText = typed;
    return findTopRow(typed, m_rows.size(),
                      [this](size_t i) -> std::string_view { return m_rows[i].name; });
}

void CategoryPage::search() {
    if (m_category == 0) {
        platform::ui().message("Please select a category and some sub-categories within it and "
                               "then reselect \"Search\".");
        return;
    }
    common::ItemSet items(itemdb::tableHeader().itemCount);
    usage::countUse(usage::word::CategorySearch);
    m_session.shell().setWaitCursor(true);
    std::string description;
    const bool ok = categorySearch(description, items, m_rows, m_selected,
                                   kSpecialCategories[m_category].prefix);
    m_session.shell().setWaitCursor(false);
    if (!ok) {
        platform::ui().message(description);
        return;
    }
    m_selected.clearAll();
    m_session.recordSearchResult(description, std::move(items));
}

} // namespace kv::search
