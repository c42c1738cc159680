#pragma once

#include "catalog/CatalogEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::catalog {

class CatalogTextFile;

// The entries a target text names, for the command line and scripts:
//   "#12345-00"  the entries that show the item (any item-number form);
//   ":7"         numbered target 7;
//   "123456"     the entry at that entry position, when a node lives there;
//   anything else a named target (exact, case-sensitive).
// Empty when nothing matches.
std::vector<EntryPosition> resolveEntryTarget(CatalogTextFile& catalog, std::string_view target);

// Entry text as a reader sees it: style codes and link targets removed,
// carriage returns dropped, paragraphs kept as line feeds.
std::string plainEntryText(std::string_view text);

} // namespace kv::catalog
