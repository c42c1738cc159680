// A catalog text file from arbitrary bytes, read the way the browser reads
// it: trailer, nodes, content records, extension blocks and the indexes,
// following whatever positions the bytes hold. Every read must stay inside
// the data.
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using kv::catalog::CatalogStream;

namespace {

// Walks a catalog file from its trailer through the node tree with an explicit stack, then through
// the target, item and picture indexes. One stream is shared throughout, so its position and
// failure state carry over between steps. readContent reads a node's content record and, when the
// head is below -1, the extension block at the negated head: -500 leads to position 500.
void readContent(CatalogStream& s, int32_t pos) {
    if (!s.seek(pos))
        return;
    int32_t head = s.i32();
    for (int n = s.count16(); n > 0 && s.ok(); --n)
        s.i16();
    for (int n = s.count16(); n > 0 && s.ok(); --n) {
        if (s.byte() != 0)
            s.i32();
        s.string();
    }
    s.string();
    // Widened before negation because the lowest 32-bit value has no positive counterpart.
    if (head < -1 && s.seek(-static_cast<int64_t>(head))) {
        s.i32();
        for (int n = s.count16(); n > 0 && s.ok(); --n)
            s.i32();
        for (int n = s.count16(); n > 0 && s.ok(); --n)
            s.block(kv::catalog::kHotspotSize);
        s.string();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto s = CatalogStream::fromBytes({data, size});
    auto trailer = kv::catalog::readTrailer(s);
    if (!trailer)
        return 0;

    std::vector<int32_t> todo = {trailer->root};
    // The visit limit ends the walk even when nodes point back to each other.
    for (int visited = 0; !todo.empty() && visited < 64; ++visited) {
        int32_t pos = todo.back();
        todo.pop_back();
        // A failed read in the previous node must not stop this one.
        s.clearFailure();
        if (!s.seek(pos))
            continue;
        s.i32();
        s.string();
        int32_t content = s.i32();
        uint16_t count = s.u16();
        if (count & kv::catalog::kChildCountReservedFlag)
            s.i32();
        for (int n = count & kv::catalog::kChildCountMask; n > 0 && s.ok(); --n) {
            s.string();
            int32_t v = s.i32();
            // A negative value has one more integer behind it, which must be consumed to reach the
            // next child.
            if (v < 0)
                s.i32();
            if (todo.size() < 64)
                todo.push_back(v < 0 ? -v : v);
        }
        // Comes after the child loop because it seeks away from the list.
        readContent(s, content);
    }

    // Numbered targets and one chain walk per bucket, bounded.
    if (s.seek(trailer->targetIndex)) {
        int32_t n = s.i32();
        s.skip(static_cast<uint32_t>(n > 0 ? n : 0) * 4u);
        int32_t buckets = s.i32();
        for (int32_t b = 0; b < buckets && b < 64 && s.ok(); ++b) {
            int32_t record = s.i32();
            uint32_t back = s.position();
            // The hop limit stops chains that loop; -1 ends one normally.
            for (int hops = 0; record != -1 && hops < 16 && s.seek(record); ++hops) {
                s.i32();
                record = s.i32();
                s.string();
            }
            s.seek(back);
        }
    }
    s.clearFailure();
    if (s.seek(trailer->itemEntryIndex)) {
        int32_t records = s.i32();
        for (int32_t i = 0; i < records && i < 64 && s.ok(); ++i) {
            s.block(kv::catalog::kItemKeySize);
            int32_t list = s.i32();
            uint32_t back = s.position();
            // A count of 64 or more fails the condition at once, so that list's elements are not
            // read.
            if (s.seek(list))
                for (int32_t k = s.i32(); k > 0 && k < 64 && s.ok(); --k)
                    s.i32();
            s.seek(back);
        }
    }
    s.clearFailure();
    if (s.seek(trailer->pictureIndex))
        for (int k = s.u16(); k > 0 && s.ok(); --k)
            s.block(kv::catalog::kPictureIndexRecordSize);
    return 0;
}
