// The catalog text reader over any bytes: the tree, entries, their layout
// and the indexes. Input is the file's plain content; it is scrambled as
// stored before the reader sees it.
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLayout.h"
#include "catalog/testing/RecordingTextDevice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace kv::catalog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stored(data, data + size);
    scrambleBytes(stored);
    CatalogTextFile file(CatalogStream::fromOwnedBytes(std::move(stored)), std::nullopt, true);

    testing::RecordingTextDevice device;
    StyleRenderer renderer;
    EntryLayout layout({&renderer, nullptr, nullptr, nullptr, false});
    layout.attach(device);
    for (int32_t row = 0; row < 16; ++row) {
        CatalogNode* node = file.nodeAtRow(row);
        if (!node)
            break;
        file.expandNode(*node);
        file.titleAt(node->position);
        file.parentOf(node->position);
        if (auto entry = file.readEntry(node->entryPosition)) {
            layout.layoutEntry(entry.get(), *node, 400);
            layout.paintRect({0, 0, 400, 2000});
            layout.hitTest({10, 40});
        }
    }
    file.findTarget("a");
    file.targetByNumber(0);
    for (size_t i = 0; i + 3 <= size && i < 30; i += 3)
        file.entriesForItem({data[i], data[i + 1], data[i + 2]});
    file.pictureLocation(1);
    file.collapseNode(file.root());
    return 0;
}
