/*
 * Fetches the information block from the start of another order file and shows a message if the
 * file cannot be opened or the block cannot be read.
 */
#include "orders/CopyFromOrder.h"

#include "orders/COrderDoc.h"
#include "orders/OrderFile.h"
#include "platform/Ui.h"

#include <cstdio>

namespace kv::orders {

std::optional<OrderInfo> copyFromOrderFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        platform::ui().message("Unable to open file", platform::Icon::Information);
        return std::nullopt;
    }
    uint8_t head[kSignatureBytes + OrderInfo::kBytes];
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // Passes on the bytes actually read, so a short file gives a shorter span.
    auto info = OrderFile::readInfo(std::span<const uint8_t>(head, got));
    if (!info)
        platform::ui().message(COrderDoc::kDamaged, platform::Icon::Information);
    return info;
}

} // namespace kv::orders
