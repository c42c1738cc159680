/*
 * Reads a batch of saved orders into memory and compares their lines with the catalog.
 * readOrderBatch loads the raw bytes on several threads, joins them, and then hands the files one
 * by one to takeApart on the calling thread, which parses the bytes, loads an Order, builds its
 * item indexes and passes it to checkOrder. A file that drops out on the way leaves a problem text
 * and no order, and the batch goes on with the next one. Lines are counted from 0 in the findings
 * and from 1 in their texts.
 */
#include "orders/OrderBatch.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "orders/OrderFile.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>

namespace kv::orders {

std::string BatchFinding::text() const {
    switch (kind) {
    case Kind::UnknownItem:
        return "unknown item";
    case Kind::DiscontinuedItem:
        return "discontinued item";
    case Kind::PriceDrift:
        return "price drift: catalog " + common::formatNumber(catalogPrice, 2, false);
    case Kind::DuplicateItem:
        return "duplicate of line " + std::to_string(firstLine + 1);
    case Kind::OtherCatalogStamp:
        return "catalog stamp " + std::to_string(stamp);
    }
    // Reached only by a value outside the enumerators; without a default case the compiler can
    // warn when a new kind is not handled above.
    return {};
}

std::vector<BatchFinding> checkOrder(const Order& order, int versionCode, uint32_t orderStamp,
                                     const bookmarks::CatalogState& catalog) {
    using Kind = BatchFinding::Kind;
    std::vector<BatchFinding> findings;
    // Bookmark stamps came with version 20000; a file saved without a
    // catalog carries 0 and fits any.
    const bool otherStamp = versionCode >= 20000 && orderStamp != 0 &&
                            catalog.presentStamp() != 0 && orderStamp != catalog.presentStamp();
    std::unordered_map<itemdb::ItemNumber, uint16_t> firstLines;
    firstLines.reserve(order.lineCount());
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        const OrderLine& line = order.line(i);
        if (otherStamp)
            findings.push_back({Kind::OtherCatalogStamp, i, 0, 0, orderStamp});
        if (const auto item = order.lineItemIndex(i)) {
            // A discontinued item gets no price check, so a line yields one of the two findings,
            // not both.
            if (itemdb::readItemRecord(*item).discontinued()) {
                findings.push_back({Kind::DiscontinuedItem, i});
            } else {
                const int32_t price = itemdb::linePrice(itemdb::priceItem(*item), line.quantity);
                if (price != line.unitPrice)
                    findings.push_back({Kind::PriceDrift, i, price});
            }
        } else {
            // A number the catalog still describes but no longer sells.
            const bool known = itemdb::shortDescription(line.itemNumber) != itemdb::kNoDataText;
            findings.push_back({known ? Kind::DiscontinuedItem : Kind::UnknownItem, i});
        }
        const auto [first, added] = firstLines.emplace(line.itemNumber, i);
        if (!added)
            findings.push_back({Kind::DuplicateItem, i, 0, first->second});
    }
    return findings;
}

namespace {

std::string unreadable(const common::WholeFile& file) {
    switch (file.status) {
    case common::WholeFile::Status::TooLarge:
        return "file too large";
    case common::WholeFile::Status::NotRegular:
        return "not a regular file";
    default:
        return "cannot be read";
    }
}

void takeApart(BatchOrder& out, const common::WholeFile& file,
               const bookmarks::CatalogState& catalog) {
    if (!file) {
        out.problem = unreadable(file);
        return;
    }
    OrderFile::Parsed parsed = OrderFile::parse(file.bytes, catalog);
    if (!parsed.file) {
        out.problem = parsed.result.status == ReadStatus::BadSignature
                          ? "not an order file (unknown signature)"
                          : "damaged: " + parsed.result.problem.text();
        return;
    }
    // Set before the load, so an order refused for its total still reports its version.
    out.versionCode = parsed.file->versionCode;
    const uint32_t stamp = parsed.file->bookmarkHeader.stamp;
    auto order = std::make_unique<Order>();
    if (!order->load(std::move(parsed.file->content))) {
        out.problem = "damaged: the lines add up to more than 32 bits";
        return;
    }
    // Done for older versions too, which OrderFile::read leaves to its caller: checkOrder depends
    // on lineItemIndex.
    order->rebuildItemIndexes();
    out.findings = checkOrder(*order, out.versionCode, stamp, catalog);
    out.order = std::move(order);
}

} // namespace

std::vector<BatchOrder> readOrderBatch(const std::vector<std::string>& paths,
                                       const bookmarks::CatalogState& catalog, unsigned threads) {
    std::vector<BatchOrder> results(paths.size());
    std::vector<common::WholeFile> files(paths.size());
    // Only the reading runs in parallel: the catalog tables count their
    // users without a lock, so what looks items up stays on this thread.
    std::atomic<size_t> next{0};
    // Each fetch of `next` yields a different index, so no two threads write the same element of
    // `files`, whose size stays fixed meanwhile.
    auto read = [&] {
        for (size_t i = next++; i < paths.size(); i = next++)
            files[i] = readOrderFile(paths[i]);
    };
    threads = std::clamp<unsigned>(threads, 1, 64);
    std::vector<std::thread> pool;
    // Starts at 1 because this thread reads as well: 3 paths and 8 threads make two workers plus
    // the caller.
    for (unsigned t = 1; t < threads && t < paths.size(); ++t)
        pool.emplace_back(read);
    read();
    for (auto& thread : pool)
        thread.join();
    for (size_t i = 0; i < paths.size(); ++i) {
        results[i].path = paths[i];
        takeApart(results[i], files[i], catalog);
        files[i] = {}; // the bytes are not needed any longer
    }
    return results;
}

} // namespace kv::orders
