#include "printing/ItemTexts.h"

namespace kv::printing {

std::string itemDescription(const itemdb::ItemRecord& record) {
    std::string out;
    for (const auto& part : record.description) {
        if (part[0] == 0)
            continue;
        if (!out.empty())
            out += ' ';
        out += part;
    }
    return out;
}

std::string packageLine(const itemdb::ItemRecord& record) {
    if (record.packageSize <= 0)
        return {};
    return "Package of " + std::to_string(record.packageSize) + " units of:";
}

} // namespace kv::printing
