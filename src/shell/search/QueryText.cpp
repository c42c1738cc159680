/*
 * Turns box text into one byte per character, with a table that maps box positions to byte
 * positions.
 */
#include "shell/search/QueryText.h"

#include "platform/qt/TextCodec.h"
#include "search/WordBankList.h"

#include <algorithm>

namespace kv::shell {

// Finds the first byte starting at or after the position. A surrogate pair between "a" and "b"
// gives at = {0, 1, 3, 4}, so position 3 is byte 2.
size_t QueryBytes::byteAt(int boxPosition) const {
    const auto it = std::lower_bound(at.begin(), at.end(), boxPosition);
    return static_cast<size_t>(it - at.begin());
}

QueryBytes toQueryBytes(const QString& box) {
    QueryBytes out;
    out.text.reserve(static_cast<size_t>(box.size()));
    out.at.reserve(static_cast<size_t>(box.size()) + 1);
    for (int i = 0; i < box.size();) {
        const int width = box[i].isHighSurrogate() && i + 1 < box.size() ? 2 : 1;
        const QString one = box.mid(i, width);
        const std::string byte = platform::qt::fromQString(one);
        // A "?" counts only if it was typed; any other character that comes back as "?" has no
        // byte of its own.
        const bool mapped = byte.size() == 1 && (byte[0] != '?' || one == QStringLiteral("?"));
        out.text.push_back(mapped ? byte[0] : '\x01');
        out.at.push_back(i);
        i += width;
    }
    out.at.push_back(static_cast<int>(box.size()));
    return out;
}

search::QueryEdit toQueryEdit(const QString& box, int selectionStart, int selectionLength) {
    const QueryBytes bytes = toQueryBytes(box);
    search::QueryEdit edit;
    edit.text = bytes.text;
    edit.selectionStart = bytes.byteAt(selectionStart);
    edit.selectionEnd = bytes.byteAt(selectionStart + selectionLength);
    return edit;
}

} // namespace kv::shell
