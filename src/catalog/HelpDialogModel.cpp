/*
 * Keeps the help dialog's topic list and a selection that stays valid, because out-of-range
 * choices leave it unchanged.
 */
#include "catalog/HelpDialogModel.h"

namespace kv::catalog {

namespace {
// text() returns a reference, so its empty result needs static storage.
const std::string kNoText;
}

HelpDialogModel::HelpDialogModel(uint32_t topic) : m_topics(HelpCollection::load(itemdb::HelpKind::Topics)) {
    select(topic);
}

const std::string& HelpDialogModel::text() const {
    return m_topics.empty() ? kNoText : m_topics.text(m_selected);
}

void HelpDialogModel::select(uint32_t topic) {
    if (topic < m_topics.size())
        m_selected = topic;
}

} // namespace kv::catalog
