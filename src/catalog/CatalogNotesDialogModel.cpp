/*
 * Keeps a list position that always starts at 0 and moves only to positions inside the list.
 */
#include "catalog/CatalogNotesDialogModel.h"

namespace kv::catalog {

namespace {
const std::string kNoText;
}

CatalogNotesDialogModel::CatalogNotesDialogModel(uint32_t note)
    : m_notes(HelpCollection::load(itemdb::HelpKind::Notes)) {
    // Note 0 is kept out, since note - 1 would wrap around.
    if (note >= 1)
        select(note - 1);
}

const std::string& CatalogNotesDialogModel::text() const {
    return m_notes.empty() ? kNoText : m_notes.text(m_selected);
}

void CatalogNotesDialogModel::select(uint32_t index) {
    if (index < m_notes.size())
        m_selected = index;
}

} // namespace kv::catalog
