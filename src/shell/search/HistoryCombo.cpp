/*
 * Rebuilds a drop-down list from a history list, with the placeholder as its single item when
 * there are no entries.
 */
#include "shell/search/HistoryCombo.h"

#include "platform/qt/TextCodec.h"
#include "search/SearchSession.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kv::shell {

void fillHistoryCombo(QComboBox& combo, const search::HistoryList& list) {
    // Clearing and adding items changes the current index, so signals stay blocked until the
    // function returns.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    if (list.entries.empty()) {
        combo.addItem(platform::qt::toQString(list.placeholder));
        combo.setCurrentIndex(0);
    } else {
        for (const auto& entry : list.entries)
            combo.addItem(platform::qt::toQString(entry.text));
        combo.setCurrentIndex(list.selection);
    }
    combo.setEnabled(list.enabled);
}

} // namespace kv::shell
