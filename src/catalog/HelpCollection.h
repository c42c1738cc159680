#pragma once

#include "itemdb/HelpTables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kv::catalog {

// What the help dialogs show as the title of a placeholder or damaged record.
inline constexpr const char* kBadTopicTitle = "?bad topic?";

// A copy of one collection of help texts (the help topics or the catalog
// notes), taken from the installed tables in record order. Titles and texts
// are Windows-1252 bytes; texts keep their CR LF line breaks.
class HelpCollection {
public:
    static HelpCollection load(itemdb::HelpKind kind);

    size_t size() const { return m_titles.size(); }
    bool empty() const { return m_titles.empty(); }
    // Every title in record order, placeholders shown as "?bad topic?".
    const std::vector<std::string>& titles() const { return m_titles; }
    // Record i's text: after the title up to its 0 byte; for a placeholder
    // the record itself from its 255 byte on; empty for a damaged record.
    // i must be below size().
    const std::string& text(size_t i) const { return m_texts[i]; }

    // The title the dialogs show for a record as read from the tables.
    static std::string displayTitle(const std::optional<itemdb::HelpRecordView>& record);

private:
    std::vector<std::string> m_titles;
    std::vector<std::string> m_texts;
};

} // namespace kv::catalog
