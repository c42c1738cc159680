#pragma once

#include "common/ItemSet.h"
#include "itemdb/CatalogTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::search {

class SearchSession;

// The Index page: every index entry in table order, one 16-pixel row each,
// with a find box and "Search" / "Deselect All". Holds tables 1007 and 1008
// for its lifetime; the selection persists until a search succeeds.
class IndexPage {
public:
    enum class Marker { CheckBox, Plain };       // at 5 pixels
    enum class Connector { None, Middle, Last }; // the tree connector of a sub-entry, at 29

    struct Row {
        Marker marker = Marker::Plain;
        bool ticked = false;
        Connector connector = Connector::None;
        int textX = 25; // 25 for a heading, 43 for a sub-entry
        std::string text;
    };

    explicit IndexPage(SearchSession& session);

    uint32_t rowCount() const { return m_entries; }
    Row row(uint32_t k) const;

    // Toggles the row's selection when its entry lists items.
    void clickRow(uint32_t k);
    void deselectAll() { m_selected.clearAll(); }
    bool selected(uint32_t k) const { return m_selected.contains(k); }

    // The find box changed: the row to scroll to the top (-1 for none).
    int32_t find(std::string_view typed) { return m_top = findRow(typed); }
    int32_t topRow() const { return m_top; }

    // "Search".
    void search();

    // The search itself: the items of the selected entries and the
    // description; a message when nothing is selected.
    struct Outcome {
        bool ok = false;
        std::string text; // the description, or the message
    };
    Outcome searchSelected(common::ItemSet& items) const;

    static constexpr size_t kDescriptionLimit = 60;

private:
    int32_t findRow(std::string_view typed) const;

    SearchSession& m_session;
    itemdb::TableHold m_offsets;
    itemdb::TableHold m_entriesTable;
    uint32_t m_entries = 0;
    common::ItemSet m_selected;
    int32_t m_top = 0;
};

} // namespace kv::search
