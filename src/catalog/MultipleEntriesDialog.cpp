/*
 * Keeps the dialog's selection and outcome: display and a double click both end in activate, which
 * records the entry and closes.
 */
#include "catalog/MultipleEntriesDialog.h"

#include "catalog/HelpTopics.h"
#include "platform/Ui.h"

namespace kv::catalog {

MultipleEntriesDialog::MultipleEntriesDialog(std::vector<EntryPosition> entries,
                                             std::vector<std::string> titles)
    : m_entries(std::move(entries)), m_titles(std::move(titles)) {
    // Pads with empty titles or cuts extras, so a row number means the same in both lists.
    m_titles.resize(m_entries.size());
}

void MultipleEntriesDialog::select(std::optional<size_t> row) {
    // A row past the end clears the selection.
    m_selected = row && *row < m_entries.size() ? row : std::nullopt;
}

void MultipleEntriesDialog::activate(size_t row) {
    if (row >= m_entries.size())
        return;
    m_chosen = m_entries[row];
    m_closed = true;
}

void MultipleEntriesDialog::display() {
    if (!m_selected) {
        platform::ui().message("You must select an entry before clicking \"Display\"");
        return;
    }
    activate(*m_selected);
}

void MultipleEntriesDialog::cancel() {
    m_chosen.reset();
    m_closed = true;
}

void MultipleEntriesDialog::help() {
    showHelp(kHelpTopic);
}

} // namespace kv::catalog
