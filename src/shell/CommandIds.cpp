/*
 * Holds the fixed tables that tie tabs and commands to their labels, help topics and prompts, and
 * hands them out as read-only spans. The arrays have static storage, so a span stays valid for the
 * whole run and callers own nothing.
 */
#include "shell/CommandIds.h"

namespace kv::shell {

namespace {

// Order matters: a tab's index is its command minus cmd::TabFirst and matches COrderView::Tab, so
// Search Results is 32774 - 32771 = 3. The help topics of the three tab tables together run from 2
// to 17 without a repeat.
constexpr TabInfo kMainTabs[] = {
    {"Select", 32771, 2, "Select desired part of catalog"},
    {"Browse", 32772, 3, "Browse the catalog"},
    {"New Search", 32773, 4, "Start a new search"},
    {"Search Results", 32774, 10, "View results of previous searches"},
    {"Order Info", 32775, 11, "Enter bill-to, ship-to, tax rate and order notes"},
    {"Items on Order", 32776, 17, "View the list of items on the current order"},
};

// These commands run without a gap from cmd::SearchSubTabFirst, so Related, 1234, is index 3. A
// new row in the middle would break that.
constexpr TabInfo kSearchSubTabs[] = {
    {"Keyword", 1231, 5, "Search using keywords"},
    {"Index", 1232, 6, "Search using the index"},
    {"Categories", 1233, 7, "Search using special categories"},
    {"Related", 1234, 8, "Search for related items"},
    {"Pages", 1235, 9, "Search by page number"},
};

// Unlike the other two tables, the commands here have gaps: Order Notes is index 3, yet 1271 -
// 1265 is 6. An index has to be found by searching the rows.
constexpr TabInfo kOrderInfoSubTabs[] = {
    {"Ship To", 1265, 12, "Enter ship-to information for your order"},
    {"Bill To", 1267, 13, "Enter bill-to information for your order"},
    {"Credit Card", 1269, 14, "Enter credit-card information for your order"},
    {"Order Notes", 1271, 15, "Enter miscellaneous notes for your order"},
    {"Tax Rate", 1272, 16, "Enter tax-rate information for your order"},
};

// Rows are not sorted by id, so a lookup has to scan them. The six main-tab rows at the end repeat
// the prompts of kMainTabs, and a changed wording must go into both. Sub-tab prompts stand only in
// their own tables.
constexpr CommandInfo kCommands[] = {
    {cmd::FileNew, "Start a new order"},
    {cmd::FileOpen, "Open an order from disk"},
    {cmd::FileSave, "Save your order on disk"},
    {cmd::FileSaveAs, "Save your order on disk under a new name"},
    {cmd::PrintOrder, "Print your order"},
    {cmd::PrintPreview, "Show the order form as it will be printed"},
    {cmd::PrintSetup, "Choose the printer and its options"},
    {cmd::PrintCatalogEntry, "Print the catalog entry shown on the Browse page"},
    {cmd::PrintSearchResults, "Print the search results shown"},
    {cmd::PrintBookmarkSet, "Print the selected bookmark set"},
    {cmd::PreviewCatalogEntry, "Show the catalog entry as it will be printed"},
    {cmd::PreviewSearchResults, "Show the search results as they will be printed"},
    {cmd::PreviewBookmarkSet, "Show the selected bookmark set as it will be printed"},
    {cmd::MergeOrder, "Add the items of another order file to this order"},
    {cmd::ImportLines, "Add the items of a list (CSV or text) to this order"},
    {cmd::PasteList, "Add the items of a copied list to this order"},
    {cmd::AppExit, "Quit Kestrava"},
    {cmd::HelpIntroduction, "Get help on using this program"},
    {cmd::HelpContacting, "How to reach us"},
    {cmd::AppAbout, "Show the program's version and maker"},
    {cmd::FindByNumber, "Find an item by item number"},
    {cmd::OrderByNumber, "Order an item by item number"},
    {32771, "Select desired part of catalog"},
    {32772, "Browse the catalog"},
    {32773, "Start a new search"},
    {32774, "View results of previous searches"},
    {32775, "Enter bill-to, ship-to, tax rate and order notes"},
    {32776, "View the list of items on the current order"},
};

} // namespace

std::span<const CommandInfo> commandTable() {
    return kCommands;
}
std::span<const TabInfo> mainTabs() {
    return kMainTabs;
}
std::span<const TabInfo> searchSubTabs() {
    return kSearchSubTabs;
}
std::span<const TabInfo> orderInfoSubTabs() {
    return kOrderInfoSubTabs;
}

} // namespace kv::shell
