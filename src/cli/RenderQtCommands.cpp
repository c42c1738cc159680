// kestrava-cli render-entry: a catalog entry's screen layout drawn to a PNG
// (declared in DrawingList.cpp).
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLayout.h"
#include "catalog/EntryLookup.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/StyleRenderer.h"
#include "cli/CliCommand.h"
#include "cli/GuiApplication.h"
#include "common/NumberText.h"
#include "platform/Host.h"
#include "platform/qt/QtTextDevice.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kv;

// Blank pixels at the left, right and bottom of the picture; the top has none.
constexpr int kMargin = 5;
constexpr int kMaxHeight = 30000; // what a PNG viewer can be asked to show

int renderEntry(const cli::CommandArgs& given) {
    // Anything but exactly one argument leaves the target empty, which the test below turns into a
    // usage error.
    const std::string target = given.positional.size() == 1 ? given.positional[0] : "";
    const std::string output = given.value("output").value_or("");
    // Digits alone (unsigned: no sign either), from 100 to 4000.
    const auto widthValue = common::parseNumberIn(given.value("width").value_or(""), 100u, 4000u);
    if (target.empty() || output.empty() || !widthValue)
        return given.usageError(" (W from 100 to 4000)");
    const int width = int(*widthValue);
    cli::GuiApplication app;

    auto file = catalog::CatalogTextFile::open(platform::host());
    if (!file->available()) {
        std::fprintf(stderr,
                     "kestrava-cli: the catalog text database KVR01TXT.DAT was not found\n");
        return cli::kExitFailed;
    }
    std::vector<catalog::EntryPosition> entries = catalog::resolveEntryTarget(*file, target);
    if (entries.empty()) {
        std::fprintf(stderr, "kestrava-cli: no catalog entry for %s\n", target.c_str());
        return cli::kExitFailed;
    }
    // A target may name several entries, but the first one alone is drawn. The node is read first
    // because it holds the position of the entry's text; if either read fails, entry is null.
    auto node = file->readNode(entries.front(), nullptr);
    auto entry = node ? file->readEntry(node->entryPosition) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "kestrava-cli: the entry for %s cannot be read\n", target.c_str());
        return cli::kExitFailed;
    }

    // The height of the picture is known after the layout is done, yet the layout needs a device
    // to measure text with. This one-pixel image serves for measuring and is never saved.
    QImage metrics(1, 1, QImage::Format_RGB32);
    platform::qt::QtTextDevice device(&metrics);
    catalog::StyleRenderer renderer;
    catalog::CatalogImageFile pictures(*file, false);
    catalog::DatabaseItemStatus status;
    catalog::EntryLayout layout({&renderer, &pictures, &status, nullptr, false});
    layout.attach(device);
    // The margin is taken off on both sides: a picture 600 wide lays the entry out in 590.
    layout.layoutEntry(entry.get(), *node, width - 2 * kMargin);

    // A layout of height 0 still gives a picture 6 high. One of 29998 would give 30003 and is held
    // at 30000, so whatever lies below that is cut off.
    const int height = std::min(kMaxHeight, std::max(1, layout.height()) + kMargin);
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Moves the drawing right by the left margin; the layout itself starts at 0.
        painter.translate(kMargin, 0);
        device.begin(&painter);
        layout.paintRect({0, 0, width, height});
        // The device lets go of the painter before the block ends and destroys it. The painter in
        // turn has to be finished before the image is saved.
        device.end();
    }
    layout.detach();
    if (!image.save(QString::fromLocal8Bit(output.c_str()), "PNG")) {
        std::fprintf(stderr, "kestrava-cli: cannot write %s\n", output.c_str());
        return cli::kExitCannotWrite;
    }
    std::printf("%s: %d x %d\n", output.c_str(), width, height);
    return cli::kExitDone;
}

const cli::DrawingCode code("render-entry", renderEntry);

} // namespace
