#pragma once

#include "itemdb/TableSource.h"

namespace kv::itemdb {

// The tables linked into the program by the build (the bundled catalog that
// kvr-build compiles from data/catalog): ids 1000 to 1023 and 1100 to 1115,
// and the keyword search's kept work that kvr-build makes for them.
// The bytes are read-only data of the program and live as long as it does.
const TableSource& embeddedTables();

} // namespace kv::itemdb
