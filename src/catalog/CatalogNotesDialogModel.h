#pragma once

#include "catalog/HelpCollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::catalog {

// The "Catalog Notes" dialog: the icon of the note shown, a drop-down of the
// note titles, a read-only multi-line text field and OK. Notes are numbered
// from 1; note n explains catalog icon n.
class CatalogNotesDialogModel {
public:
    static constexpr const char* kCaption = "Catalog Notes";
    // Icon n is the program's icon resource 6000 + n.
    static constexpr uint32_t kIconResourceBase = 6000;

    // Reads the notes from the installed tables and shows note `note` when it
    // is 1 to the note count, the first note otherwise.
    explicit CatalogNotesDialogModel(uint32_t note);

    const std::vector<std::string>& titles() const { return m_notes.titles(); }
    // List position of the note shown (note number - 1).
    uint32_t selected() const { return m_selected; }
    uint32_t note() const { return m_selected + 1; }
    // The icon resource to show beside the list for the note shown.
    uint32_t iconResource() const { return kIconResourceBase + note(); }
    // The shown note's text; empty when there are no notes.
    const std::string& text() const;

    // The user chose the title at list position `index`; past the list is ignored.
    void select(uint32_t index);

private:
    HelpCollection m_notes;
    uint32_t m_selected = 0;
};

} // namespace kv::catalog
