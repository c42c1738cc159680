// Item records and encoded text from arbitrary bytes: the decoders must stay
// inside the bytes they are given.
#include "itemdb/ItemRecord.h"
#include "itemdb/WordBank.h"

#include "formats/TableSet.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

#include <cstddef>
#include <cstdint>

namespace {

kv::build::TableSet& wordTables() {
    static kv::build::TableSet set = [] {
        kv::build::TableSet s;
        s[1000] = std::vector<uint8_t>(32, 0);
        s[1000][6] = 3; // three words in group 1
        s[1001] = {0, 0, 0, 2, 0, 40};
        s[1002] = {2, 3, 200}; // the last word runs past the pool
        s[1003] = {'a', 'b', 'c', 'd', 'e'};
        return s;
    }();
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = [] {
        kv::itemdb::CatalogTables::global().setSource(&wordTables());
        return true;
    }();
    (void)installed;
    kv::itemdb::ItemRecord record;
    kv::itemdb::parseItemRecord({data, size}, record, true);
    char line[1][100];
    kv::itemdb::decodeText(data, data + size, &line[0][0], 100, 1);
    uint16_t words[1500];
    kv::itemdb::extractWords(data, data + size, words, 1500);
    return 0;
}
