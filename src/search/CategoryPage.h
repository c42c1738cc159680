#pragma once

#include "common/ItemSet.h"
#include "itemdb/CatalogTables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

class SearchSession;

// One of the fixed special categories, in list order; position 0 is the
// placeholder that selects nothing.
struct SpecialCategory {
    char code;
    const char* prefix; // of the result's description
    const char* name;   // shown in the drop-down list
};
inline constexpr SpecialCategory kSpecialCategories[] = {
    {' ', "", "-- Select a Category --"},
    {'N', "New:", "New Products"},
    {'T', "TD/CT:", "Teacher Developed/Classroom Tested"},
    {'C', "Bldg:", "New Building Recommended Materials List"},
    {'S', "Subj:", "Subject Area Recommended Materials List"},
    {'G', "Corr:", "Corrin Recommended Materials List"},
    {'H', "Brimley:", "Brimley Recommmended Materials List"},
    {'P', "Ash:", "Ashgrove Recommended Materials List"},
};
inline constexpr int kSpecialCategoryCount = 8;

// A row of the sub-category list: the record it shows.
struct CategoryRow {
    uint32_t record = 0;     // record number in tables 1016/1017
    uint32_t nameOffset = 0; // where its name stands in table 1017
    std::string name;
};

// Adds the items of every selected row's sub-category to `result` and
// builds the description: the prefix, then the names (a blank before the
// first, ", " before the others) while they fit below 64 characters, "..."
// at the first that does not. False, with the message in `description`,
// when no row is selected.
bool categorySearch(std::string& description, common::ItemSet& result,
                    const std::vector<CategoryRow>& rows, const common::ItemSet& selected,
                    std::string_view prefix);

// The Categories page: a category drop-down, a find box and the list of the
// chosen category's sub-categories with check boxes (16-pixel rows, the box
// at 5 pixels, the name from 25). Holds table 1017 for its lifetime.
class CategoryPage {
public:
    explicit CategoryPage(SearchSession& session);

    int category() const { return m_category; }
    // Takes the chosen category's sub-categories as rows, clears the ticks
    // and the find box.
    void chooseCategory(int position);

    const std::vector<CategoryRow>& rows() const { return m_rows; }
    bool ticked(size_t row) const { return m_selected.contains(static_cast<uint32_t>(row)); }
    void clickRow(size_t row);
    void deselectAll() { m_selected.clearAll(); }

    const std::string& findText() const { return m_findText; }
    // The find box changed: the row to scroll to the top.
    size_t find(std::string_view typed);

    void search();

    static constexpr size_t kDescriptionLimit = 64;

private:
    SearchSession& m_session;
    itemdb::TableHold m_records;
    int m_category = 0;
    std::vector<CategoryRow> m_rows;
    common::ItemSet m_selected;
    std::string m_findText;
};

} // namespace kv::search
