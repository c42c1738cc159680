// A pasted or imported list from arbitrary bytes, checked against an order
// that has lines and then added: every row the preview calls valid has a
// quantity quick add would take, and adding either keeps the sub-total the
// sum of the lines or, refused, leaves the order as it was.
#include "../orderfile/FuzzCatalog.h"
#include "orders/LineList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (kv::fuzzing::installOrderCatalog(), true);
    (void)installed;
    kv::orders::Order order;
    order.addLine(1000100, 4, 450, 0, "note", 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kv::orders::LineListPreview preview = kv::orders::previewLineList(text, order);
    for (const auto& line : preview.lines)
        if (line.valid() && (line.quantity < 1 || line.quantity > 9999))
            std::abort();
    const bool discounts = size % 2 == 1;
    const auto result = kv::orders::addLineList(order, preview, {true, discounts, -1});
    if (!result && (order.lineCount() != 1 || order.subtotal() != 4 * 450))
        std::abort();
    int64_t sum = 0;
    for (const auto& line : order.lines())
        sum += line.extendedPrice();
    if (sum != order.subtotal())
        std::abort();
    return 0;
}
