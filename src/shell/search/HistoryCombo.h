#pragma once

class QComboBox;

namespace kv::search {
struct HistoryList;
}

namespace kv::shell {

// Fills a drop-down list from one of the session's history lists: its
// entries (or the placeholder before the first search), its selection and
// whether it is enabled. Sends no activation signal.
void fillHistoryCombo(QComboBox& combo, const search::HistoryList& list);

} // namespace kv::shell
