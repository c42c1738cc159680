// "Copy from" reads only the information block of an order file.
#include "orders/OrderFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto info = kv::orders::OrderFile::readInfo({data, size});
    if (!info)
        return 0;
    for (int f = 0; f < kv::orders::OrderInfo::kFieldCount; ++f)
        (void)info->text(static_cast<kv::orders::OrderInfo::Field>(f));
    return 0;
}
