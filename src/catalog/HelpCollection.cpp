/*
 * Copies the installed help records into two parallel lists, so the dialogs can use them by record
 * number.
 */
#include "catalog/HelpCollection.h"

namespace kv::catalog {

std::string HelpCollection::displayTitle(const std::optional<itemdb::HelpRecordView>& record) {
    if (!record || record->placeholder)
        return kBadTopicTitle;
    return std::string(record->title);
}

HelpCollection HelpCollection::load(itemdb::HelpKind kind) {
    HelpCollection collection;
    const uint32_t count = itemdb::helpRecordCount(kind);
    collection.m_titles.reserve(count);
    collection.m_texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto record = itemdb::helpRecordAt(kind, i);
        // Both lists grow on each pass, even for a damaged record; skipping one would shift the
        // numbers of later topics.
        collection.m_titles.push_back(displayTitle(record));
        collection.m_texts.push_back(record ? std::string(record->text) : std::string());
    }
    return collection;
}

} // namespace kv::catalog
