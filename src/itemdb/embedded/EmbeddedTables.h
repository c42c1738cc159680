#pragma once

#include "itemdb/TableSource.h"

namespace kv::itemdb {

// The tables linked into the program by the build (the bundled catalog).
const TableSource& embeddedTables();

} // namespace kv::itemdb
