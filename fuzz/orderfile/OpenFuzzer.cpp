// Opening an order file from arbitrary bytes: the reader must stay inside
// them, an older file's re-pricing must keep every kept line with its note,
// and whatever is accepted must save.
#include "FuzzCatalog.h"
#include "orders/OldOrderDialog.h"
#include "orders/OrderFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Note = std::optional<std::string>;

std::vector<std::pair<kv::itemdb::ItemNumber, Note>>
linesWithNotes(const kv::orders::Order& order) {
    std::vector<std::pair<kv::itemdb::ItemNumber, Note>> out;
    for (uint16_t i = 0; i < order.lineCount(); ++i)
        out.emplace_back(order.line(i).itemNumber, order.lineNote(i));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (kv::fuzzing::installOrderCatalog(), true);
    (void)installed;
    kv::bookmarks::BookmarkCollection bookmarks;
    kv::orders::OrderFileContext context{{7, true}, &bookmarks, 9};
    kv::orders::Order order;
    const auto result = kv::orders::OrderFile::read({data, size}, order, context);
    if (!result)
        return 0;
    if (result.olderVersion()) {
        const auto before = linesWithNotes(order);
        kv::orders::OldOrderDialog dialog(order);
        order.rebuildItemIndexes();
        // Re-pricing drops the lines of items no longer sold, and only those.
        const auto& dropped = dialog.dropped();
        std::vector<std::pair<kv::itemdb::ItemNumber, Note>> kept;
        for (const auto& line : before)
            if (std::find(dropped.begin(), dropped.end(), line.first) == dropped.end())
                kept.push_back(line);
        if (kept != linesWithNotes(order))
            std::abort();
    }
    (void)order.summaryText();
    (void)kv::orders::OrderFile::write(order, context);
    return 0;
}
