// kestrava-cli entry: a catalog entry as plain text.
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogNotes.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLookup.h"
#include "catalog/ItemStatusProvider.h"
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/NumberFormat.h"
#include "platform/Host.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kv;
using catalog::EntryPosition;

// The price field carries either a kind code or an amount, so the special values must be tested
// before anything is formatted as money. BadForm and NotInDatabase share one branch, because the
// message already tells them apart.
std::string itemStatusText(const catalog::ItemStatus& s) {
    switch (s.price) {
    case catalog::ItemStatus::LocalItem:
        return "local item, not orderable";
    case catalog::ItemStatus::Note:
        return "note, not orderable";
    case catalog::ItemStatus::BadForm:
    case catalog::ItemStatus::NotInDatabase:
        return "invalid: " + s.message;
    default:
        return "$" + common::formatNumber(s.price, 2, true) + ", not on order";
    }
}

// An unreadable record is told on stdout and ends only this entry. runEntry goes on with the next
// one, and its exit code does not change.
void printEntry(catalog::CatalogTextFile& file, EntryPosition position) {
    auto node = file.readNode(position, nullptr);
    if (!node) {
        std::printf("Entry %d cannot be read.\n", position);
        return;
    }
    std::printf("Title: %s\n", cli::toUtf8(node->title).c_str());
    std::printf("Position: %d\n", position);
    // The node holds title and links, the content is a record of its own found through
    // entryPosition. That is why title and position can be printed even when the content cannot be
    // read.
    auto entry = file.readEntry(node->entryPosition);
    if (!entry) {
        std::printf("(content cannot be read)\n");
        return;
    }
    if (!entry->icons.empty()) {
        std::printf("Icons:\n");
        // A negative icon number is looked up as 0, since the cast to unsigned would otherwise
        // make it a huge one. The number printed is the stored one: -3 shows as -3 with the title
        // of note 0.
        for (int16_t icon : entry->icons)
            std::printf(
                "  %d %s\n", icon,
                cli::toUtf8(catalog::noteTitle(uint32_t(icon < 0 ? 0 : icon), 256)).c_str());
    }
    if (entry->hasPicture()) {
        catalog::CatalogImageFile pictures(file, false);
        // The picture has to be loaded before captions() or problem() is asked, as both are read
        // here for the outcome of this load.
        if (auto size = pictures.loadPicture(entry->pictureNumber)) {
            std::printf("Picture: %d (%d x %d)\n", entry->pictureNumber, size->width, size->height);
            for (const auto& c : pictures.captions())
                std::printf("  caption at %u,%u: %s\n", c.x, c.y, cli::toUtf8(c.text).c_str());
        } else {
            std::printf("Picture: %d (not available)\n", entry->pictureNumber);
            if (const std::string why = pictures.problem().text(); !why.empty())
                std::fprintf(stderr, "KVR01IMG.DAT is damaged: %s\n", why.c_str());
        }
        // Hotspots come from the entry and not from the picture file, so they are listed even when
        // the picture is not available. A negative target position means undefined and is not
        // passed to titleAt.
        for (const auto& h : entry->hotspots) {
            EntryPosition t = entry->targets[size_t(h.targetIndex)];
            std::printf("  hotspot %d,%d-%d,%d: %s\n", h.left, h.top, h.right, h.bottom,
                        t < 0 ? "(undefined)" : cli::toUtf8(file.titleAt(t)).c_str());
        }
    }
    if (!entry->itemLines.empty()) {
        std::printf("Items:\n");
        // One status object serves all lines of the entry, and it is made only if there are item
        // lines.
        catalog::DatabaseItemStatus status;
        for (const auto& line : entry->itemLines) {
            std::string text = cli::toUtf8(catalog::plainEntryText(line.text));
            // A heading is no item, so it is printed without asking for a status.
            if (line.kind == catalog::EntryItemLine::GroupHeading) {
                std::printf("  [group] %s\n", text.c_str());
                continue;
            }
            catalog::ItemStatus s = status.describe(line);
            std::printf("  %s | %s", text.c_str(), itemStatusText(s).c_str());
            if (!s.packageText.empty())
                std::printf(" | %s", cli::toUtf8(s.packageText).c_str());
            std::printf("\n");
        }
    }
    // The text is made plain first and converted to UTF-8 last, as for the item lines above.
    std::string body = catalog::plainEntryText(entry->text);
    if (!body.empty())
        std::printf("Text:\n%s\n", cli::toUtf8(body).c_str());
    if (!node->refs.empty()) {
        std::printf("Links:\n");
        for (const auto& ref : node->refs)
            std::printf("  %s\n", cli::toUtf8(ref.title).c_str());
    }
}

int runEntry(const cli::CommandArgs& given) {
    const std::vector<std::string>& args = given.positional;
    if (args.size() != 1)
        return given.usageError();
    auto file = catalog::CatalogTextFile::open(platform::host());
    if (!file->available()) {
        std::fprintf(stderr,
                     "kestrava-cli: the catalog text database KVR01TXT.DAT was not found\n");
        return cli::kExitFailed;
    }
    // One target may name several entries, for example #ITEMNUMBER for an item that occurs in more
    // than one place; they are printed in the order returned.
    std::vector<EntryPosition> entries = catalog::resolveEntryTarget(*file, args[0]);
    if (entries.empty()) {
        std::fprintf(stderr, "kestrava-cli: no catalog entry for %s\n", args[0].c_str());
        return cli::kExitFailed;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // The separator goes between entries only: three entries give two of them, a single entry
        // none.
        if (i > 0)
            std::printf("----\n");
        printEntry(*file, entries[i]);
    }
    return cli::kExitDone;
}

// Nothing else refers to runEntry; constructing this object is what ties the function to the
// command name.
const cli::CommandRegistrar registrar({
    "entry",
    "entry TARGET",
    "Prints a catalog entry as text: title, icons, picture and captions, item lines "
    "with status and price, body text and child links. TARGET is a named target, "
    "#ITEMNUMBER (every entry of the item), :N (numbered target) or an entry position.",
    runEntry,
});

} // namespace
