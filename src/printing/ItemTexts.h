#pragma once

#include "itemdb/ItemRecord.h"

#include <string>

namespace kv::printing {

// The texts a printout shows for an item, from its record.

// The up to three description parts joined with single blanks (empty parts left out).
std::string itemDescription(const itemdb::ItemRecord& record);
// "Package of N units of:" for an item sold in packages of N, else empty.
std::string packageLine(const itemdb::ItemRecord& record);

} // namespace kv::printing
