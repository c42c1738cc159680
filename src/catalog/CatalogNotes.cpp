/*
 * Shortens note titles to a byte limit and opens the notes dialog after counting the request.
 */
#include "catalog/CatalogNotes.h"

#include "catalog/CatalogNotesDialogModel.h"
#include "catalog/HelpCollection.h"
#include "catalog/HelpPresenter.h"
#include "itemdb/HelpTables.h"
#include "usage/UsageCounters.h"

namespace kv::catalog {

std::string noteTitle(uint32_t note, size_t size) {
    if (note == 0 || note > itemdb::helpRecordCount(itemdb::HelpKind::Notes))
        return "??";
    std::string title = HelpCollection::displayTitle(itemdb::helpRecordAt(itemdb::HelpKind::Notes, note - 1));
    // Tested before subtracting, as size - 1 would wrap at 0.
    if (size > 0 && title.size() <= size - 1)
        return title;
    // With size 25, a 30-byte title keeps 21 bytes; the dots make 24.
    title.resize(size > 4 ? size - 4 : 0);
    return title + "...";
}

void showCatalogNote(uint32_t note) {
    usage::logHelpRequest(usage::kCatalogNoteBase + note);
    CatalogNotesDialogModel model(note);
    helpPresenter().runCatalogNotes(model);
}

} // namespace kv::catalog
