#pragma once

#include "catalog/CatalogEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::catalog {

// The "Multiple Entries For Item" dialog as a model: the candidate entries'
// titles in the order given, none selected at first. The view calls the
// actions and closes when closed() says so.
class MultipleEntriesDialog {
public:
    static constexpr const char* kTitle = "Multiple Entries For Item";
    static constexpr const char* kText =
        "The item occurs in multiple entries. Double click in the list above, or select an entry "
        "and press enter to display your choice.";
    static constexpr int kHelpTopic = 24;

    MultipleEntriesDialog(std::vector<EntryPosition> entries, std::vector<std::string> titles);

    const std::vector<std::string>& titles() const { return m_titles; }
    std::optional<size_t> selected() const { return m_selected; }
    void select(std::optional<size_t> row);

    // Double click on a row: closes with that entry.
    void activate(size_t row);
    // "&Display": closes with the selected entry, or says one must be chosen.
    void display();
    void cancel();
    // "&Help": help topic 24.
    void help();

    bool closed() const { return m_closed; }
    // The chosen entry once closed; nothing after Cancel.
    std::optional<EntryPosition> chosen() const { return m_chosen; }

private:
    std::vector<EntryPosition> m_entries;
    std::vector<std::string> m_titles;
    std::optional<size_t> m_selected;
    bool m_closed = false;
    std::optional<EntryPosition> m_chosen;
};

} // namespace kv::catalog
