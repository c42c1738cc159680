// The bookmark block of an order file from arbitrary bytes: loading and
// merging must stay inside the bytes, and whatever loads must save again.
#include "bookmarks/BookmarkCollection.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv::bookmarks;
    // Matches the stamp in the seeds so the compatible path is reached too.
    const CatalogState catalog{0x01020304, true};
    for (bool merge : {false, true}) {
        kv::common::ByteReader in(data, size);
        auto header = BookmarkBlockHeader::read(in);
        if (!header)
            return 0;
        BookmarkCollection collection;
        bool ok = merge ? collection.mergeSets(in, *header, catalog)
                        : collection.loadSets(in, *header, catalog);
        if (ok) {
            kv::common::ByteWriter out;
            collection.writeBlock(out, catalog, *header);
            (void)collection.rowCount();
        }
    }
    return 0;
}
