/*
 * Opens an order file for the command line and keeps what the opening had to report. openOrder
 * gives the document the catalog's state, a bookmark collection and the platform code before it
 * reads the file, and a hook copies the Old Order dialog's results into the same OpenedOrder.
 */
#include "cli/OrderOpening.h"

#include "catalog/CatalogTextFile.h"
#include "cli/CliCommand.h"
#include "orders/OrderFile.h"
#include "platform/Host.h"
#include "usage/UsageCounters.h"

#include <cstdio>

namespace kv::cli {

bookmarks::CatalogState catalogState() {
    std::unique_ptr<catalog::CatalogTextFile> catalog;
    {
        // A missing catalog file is no concern of an order: its bookmarks
        // are dropped, and that is said.
        QuietMessages quiet;
        catalog = catalog::CatalogTextFile::open(platform::host());
    }
    bookmarks::CatalogState state;
    // Without a catalog object the state keeps its default values.
    if (catalog) {
        state.available = catalog->available();
        state.stamp = catalog->stamp();
    }
    return state;
}

std::unique_ptr<OpenedOrder> openOrder(const std::string& path) {
    auto opened = std::make_unique<OpenedOrder>();
    orders::OrderFileContext context;
    context.catalog = catalogState();
    // The document gets the address of a member of opened, so the collection has to live as long
    // as doc; it is declared before doc and thus destroyed after it.
    context.bookmarks = &opened->bookmarks;
    context.platformCode = usage::platformCode(platform::host().osVersion());
    opened->doc = std::make_unique<orders::COrderDoc>(context);
    // The hook keeps this plain pointer. Returning the unique_ptr moves ownership but not the
    // object, so the pointer stays good for the caller.
    OpenedOrder* raw = opened.get();
    opened->doc->setHooks({{}, [raw](const orders::OldOrderDialog& dialog) {
                               raw->oldOrderReport = dialog.reportText();
                               raw->priceChanges = dialog.priceChanges();
                               raw->droppedItems = dialog.rows().size();
                           }});
    if (!opened->doc->openDocument(path)) {
        // Where and why a damaged file is damaged, under the window's message.
        const std::string why = opened->doc->lastProblem().text();
        if (!why.empty())
            std::fprintf(stderr, "kestrava-cli: %s\n", why.c_str());
        return nullptr;
    }
    return opened;
}

std::string oldOrderReport(const OpenedOrder& opened) {
    return opened.oldOrderReport.value_or("");
}

} // namespace kv::cli
