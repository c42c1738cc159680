// kestrava-cli info and item: the bundled catalog's counts and one item.
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"
#include "catalog/CatalogTextFile.h"
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "itemdb/TableHeader.h"
#include "platform/DataFiles.h"
#include "platform/Host.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kv;

// Every node record of the file reachable from the root, the root included,
// hidden children too (a reader drops the references whose visibility mask
// is 0; the records are there all the same). Record layout: CatalogFormat.h.
uint32_t countEntries(catalog::CatalogStream text, catalog::EntryPosition root) {
    // The walk keeps its own stack instead of recursing, so a deep tree costs heap and not call
    // stack. The set is both the guard against cycles and entries with several parents, and the
    // result.
    std::set<int32_t> seen;
    std::vector<int32_t> pending{root};
    while (!pending.empty()) {
        const int32_t position = pending.back();
        pending.pop_back();
        // insert() reports false for a position already visited, which is then skipped. A position
        // counts from this moment on, even if the seek below fails.
        if (position < 0 || !seen.insert(position).second)
            continue;
        // A record that ran short leaves the stream in its failed state. Without the reset, ok()
        // would stay false and the children of the records still pending would be missed.
        text.clearFailure();
        if (!text.seek(position))
            continue;
        // Each read moves the stream on, so the unwanted fields must be read too, in exactly this
        // order, to arrive at the child count.
        text.i32();    // parent
        text.string(); // title
        text.i32();    // content record
        const uint16_t count = text.u16();
        // The count word also carries a flag: when it is set, one more 32-bit value stands before
        // the children. The loop below masks the flag off to get the real number.
        if (count & catalog::kChildCountReservedFlag)
            text.i32();
        // Testing ok() ends the loop as soon as the data runs out, whatever number of children a
        // damaged count claims.
        for (uint16_t i = 0; i < (count & catalog::kChildCountMask) && text.ok(); ++i) {
            text.string();
            // The sign tells whether a visibility mask follows, the magnitude is the position.
            // 5200 is pushed as it is; for -5200 the mask is read past and 5200 is pushed. Leaving
            // the mask unread would shift all later children.
            const int32_t v = text.i32();
            if (v < 0)
                text.i32(); // visibility mask
            // A reference that was cut off is dropped, as its value cannot be relied on.
            if (text.ok())
                pending.push_back(v < 0 ? -v : v);
        }
    }
    return static_cast<uint32_t>(seen.size());
}

// The catalog text file's figures, when it is there.
struct CatalogFigures {
    // With found false, an empty damage means the file is not there, a filled one that it is there
    // but cannot be used. The other figures have meaning only when found is true.
    bool found = false;
    int32_t stamp = 0;
    std::optional<uint32_t> treeEntries;
    std::optional<uint32_t> pictures; // none without the picture file
    std::string damage;               // why a file that is there cannot be used
};

// Opens the text file twice: through the reader for stamp, root and pictures, and as a raw stream
// for countEntries, which needs the references the reader leaves out.
CatalogFigures catalogFigures() {
    CatalogFigures figures;
    auto file = catalog::CatalogTextFile::open(platform::host(), &figures.damage);
    if (!file || !file->available())
        return figures;
    figures.found = true;
    figures.stamp = file->stamp();
    // The same file the reader found: the first candidate that opens.
    std::optional<catalog::CatalogStream> text;
    // The assignment in the condition is meant: the loop stops at the first candidate that opens.
    // If none does, text is empty and treeEntries stays unset.
    for (const auto& path : platform::dataFileCandidates(platform::host(), "KVR01TXT.DAT"))
        if ((text = catalog::CatalogStream::openFile(path)))
            break;
    if (text)
        figures.treeEntries = countEntries(*text, file->root().position);
    if (file->hasPictureFile())
        figures.pictures = file->pictureCount();
    return figures;
}

// Takes the 32-bit optionals of CatalogFigures as well, since they convert and stay empty when
// they were empty. An absent figure becomes null and so differs from a count of 0.
std::string jsonNumber(std::optional<int64_t> value) {
    return value ? std::to_string(*value) : std::string("null");
}

// The keys are the same in every case: without the catalog text file the last three are null, and
// the exit code is still kExitDone. The casts make each argument the unsigned int that %u
// requires, whatever the width of the field. The temporary strings behind c_str() live until
// printf returns.
int printInfoJson() {
    const itemdb::TableHeader& h = itemdb::tableHeader();
    const CatalogFigures c = catalogFigures();
    std::printf("{\"items\": %u, \"words\": %u, \"word_groups\": [%u, %u, %u], "
                "\"word_text_bytes\": %u, \"catalog_pages\": %u, \"index_entries\": %u, "
                "\"index_headings\": %u, \"item_record_tables\": %u, \"help_topics\": %u, "
                "\"catalog_notes\": %u, \"short_descriptions\": %u, \"sub_categories\": %u, "
                "\"catalog_stamp\": %s, \"tree_entries\": %s, \"pictures\": %s}\n",
                unsigned(h.itemCount), unsigned(h.wordCount()), unsigned(h.wordGroup1),
                unsigned(h.wordGroup2), unsigned(h.wordGroup3), unsigned(h.wordTextLength),
                unsigned(h.pageCount), unsigned(h.indexEntryCount), unsigned(h.indexHeadingCount),
                unsigned(h.itemTableCount), unsigned(h.helpTopicCount), unsigned(h.noteCount),
                unsigned(h.shortDescriptionCount), unsigned(h.subCategoryCount),
                c.found ? std::to_string(c.stamp).c_str() : "null",
                jsonNumber(c.treeEntries).c_str(), jsonNumber(c.pictures).c_str());
    return cli::kExitDone;
}

int runInfo(const cli::CommandArgs& given) {
    if (!given.positional.empty())
        return given.usageError();
    if (given.has("json"))
        return printInfoJson();
    const itemdb::TableHeader& h = itemdb::tableHeader();
    std::printf("Items:                 %u\n", unsigned(h.itemCount));
    std::printf("Word bank:             %u words (groups %u, %u, %u), %u bytes of text\n",
                unsigned(h.wordCount()), unsigned(h.wordGroup1), unsigned(h.wordGroup2),
                unsigned(h.wordGroup3), unsigned(h.wordTextLength));
    std::printf("Catalog pages:         %u\n", unsigned(h.pageCount));
    std::printf("Index entries:         %u (%u headings)\n", unsigned(h.indexEntryCount),
                unsigned(h.indexHeadingCount));
    std::printf("Item-record tables:    %u\n", unsigned(h.itemTableCount));
    std::printf("Help topics:           %u\n", unsigned(h.helpTopicCount));
    std::printf("Catalog notes:         %u\n", unsigned(h.noteCount));
    std::printf("Short descriptions:    %u\n", unsigned(h.shortDescriptionCount));
    std::printf("Sub-categories:        %u (end record included)\n", unsigned(h.subCategoryCount));

    const CatalogFigures c = catalogFigures();
    // Damage has to be tested before the plain "not found", which would otherwise hide the reason.
    // Both cases end with kExitDone, because the counts above do not depend on this file.
    if (!c.found && !c.damage.empty()) {
        std::printf("Catalog text file:     damaged, not used (KVR01TXT.DAT): %s\n",
                    c.damage.c_str());
        return cli::kExitDone;
    }
    if (!c.found) {
        std::printf("Catalog text file:     not found (KVR01TXT.DAT)\n");
        return cli::kExitDone;
    }
    std::printf("Catalog stamp:         %d\n", c.stamp);
    // Missing when the raw stream could not be opened; the line is then left out, whereas a
    // missing picture file is told.
    if (c.treeEntries)
        std::printf("Tree entries:          %u\n", *c.treeEntries);
    if (c.pictures)
        std::printf("Pictures:              %u\n", unsigned(*c.pictures));
    else
        std::printf("Pictures:              picture file not found (KVR01IMG.DAT)\n");
    return cli::kExitDone;
}

std::string money(int64_t cents) {
    return "$" + common::formatMoney(cents);
}

// The same figures as the text form, for an order system.
void printItemJson(itemdb::ItemNumber number, std::optional<itemdb::ItemIndex> index) {
    // Quoting before the conversion works because jsonString adds ASCII only and leaves bytes from
    // 0x80 up alone for toUtf8. Amounts go out as JSON strings, so that no reader turns them into
    // binary fractions.
    auto text = [](const std::string& s) { return cli::toUtf8(cli::jsonString(s)); };
    auto cents = [](int64_t c) { return "\"" + common::formatNumber(c, 2, false) + "\""; };
    std::string out = "{\"item\": \"" + itemdb::formatItemNumber(number) + "\"";
    // An unknown number still gives a complete object, with in_catalog false and the short
    // description. No record may be read in this case, as there is no index.
    if (!index) {
        out += ", \"in_catalog\": false, \"short_description\": " +
               text(itemdb::shortDescription(number)) + "}";
        std::printf("%s\n", out.c_str());
        return;
    }
    const itemdb::ItemRecord record = itemdb::readItemRecord(*index);
    const itemdb::ItemPricing pricing = itemdb::priceItem(*index, true);
    out += ", \"in_catalog\": true, \"index\": " + std::to_string(*index) + ", \"description\": [";
    // The array has kDescriptionLines elements for every item, so an unused line is an element
    // too; the separator is left out before the first.
    for (int line = 0; line < itemdb::kDescriptionLines; ++line)
        out += (line ? ", " : "") + text(record.description[line]);
    out += "], \"unit_price\": " + cents(record.price);
    // unitsPerPackage is used only for a packaged item; otherwise the ordering unit is the single
    // unit and 1 is written.
    out += ", \"units_per_ordering_unit\": " + std::to_string(pricing.packaged ? pricing.unitsPerPackage : 1);
    out += ", \"ordering_unit_price\": " + cents(pricing.orderPrice);
    // The letter is the last character of numberText, and it is taken only when the item is
    // packaged. For other items the key is null.
    out += ", \"package_letter\": " +
           (pricing.packaged ? "\"" + std::string(1, pricing.numberText.back()) + "\"" : std::string("null"));
    out += ", \"quantity_pricing_on_request\": " + std::string(pricing.quoteMarker ? "true" : "false");
    // The quote marker wins over a discount. Without a usable discount only discount_from is
    // written, as null, and the two discount price keys are absent, so a reader must test
    // discount_from first.
    if (pricing.hasDiscount && !pricing.quoteMarker)
        out += ", \"discount_from\": " + std::to_string(pricing.discountFrom) +
               ", \"discount_unit_price\": " + cents(record.discountPrice) +
               ", \"discount_ordering_unit_price\": " + cents(pricing.orderDiscountPrice);
    else
        out += ", \"discount_from\": null";
    // Page 0 means that the item has no page.
    out += ", \"page\": " + (record.catalogPage ? std::to_string(record.catalogPage) : std::string("null"));
    out += ", \"live_material\": " + std::string(record.liveMaterial ? "true" : "false");
    out += ", \"status\": " + std::to_string(record.status);
    out += ", \"discontinued\": " + std::string(record.discontinued() ? "true" : "false");
    out += ", \"package_text\": " + text(itemdb::packageText(pricing, std::nullopt).text) + "}";
    std::printf("%s\n", out.c_str());
}

int runItem(const cli::CommandArgs& given) {
    const std::vector<std::string>& args = given.positional;
    const bool json = given.has("json");
    if (args.size() != 1)
        return given.usageError();
    // Text that does not parse as a number is a failure with its own message and not a usage
    // error, because the form of the command was right.
    const auto number = itemdb::parseItemNumber(args[0]);
    if (!number) {
        std::fprintf(stderr,
                     "kestrava-cli: \"%s\" is not an item number (99999, 9999999 or 99999-99)\n",
                     args[0].c_str());
        return cli::kExitFailed;
    }
    const auto index = itemdb::findItem(*number);
    // With --json the object goes to stdout even for an unknown item; the message goes to stderr,
    // so stdout stays parsable, and the exit code tells the two cases apart.
    if (json) {
        printItemJson(*number, index);
        if (!index)
            std::fprintf(stderr, "kestrava-cli: item %s is not in the catalog\n",
                         itemdb::formatItemNumber(*number).c_str());
        return index ? cli::kExitDone : cli::kExitFailed;
    }
    // The short description is looked up by number, not by index, so it can be asked for an item
    // that has no record.
    if (!index) {
        std::printf("Item:          %s\n", itemdb::formatItemNumber(*number).c_str());
        std::printf("Short description: %s\n", itemdb::shortDescription(*number).c_str());
        std::fprintf(stderr, "kestrava-cli: item %s is not in the catalog\n",
                     itemdb::formatItemNumber(*number).c_str());
        return cli::kExitFailed;
    }
    const itemdb::ItemRecord record = itemdb::readItemRecord(*index);
    const itemdb::ItemPricing pricing = itemdb::priceItem(*index, true);

    std::printf("Item:          %s (index %u)\n", itemdb::formatItemNumber(*number).c_str(),
                unsigned(*index));
    // The first line carries the label, the others as many blanks, so that the description lines
    // stand under each other.
    for (int line = 0; line < itemdb::kDescriptionLines; ++line)
        std::printf("%s%s\n", line == 0 ? "Description:   " : "               ",
                    record.description[line]);
    std::printf("Unit price:    %s\n", money(record.price).c_str());
    // orderPrice is the price of what is ordered: the whole package for a packaged item, one unit
    // for any other. The unit price above comes from the record.
    if (pricing.packaged)
        std::printf("Ordering unit: package of %d units at %s\n", pricing.unitsPerPackage,
                    money(pricing.orderPrice).c_str());
    else
        std::printf("Ordering unit: one unit at %s\n", money(pricing.orderPrice).c_str());
    // A negative stored size means sold by the unit, although a number is stored: -12 is shown as
    // "stored size -12". Size and letter are printed only when pricing says the item is packaged.
    if (pricing.packaged)
        std::printf("Package:       %d, letter %c (%s)\n", pricing.unitsPerPackage,
                    pricing.numberText.back(), pricing.numberText.c_str());
    else if (record.packageSize < 0)
        std::printf("Package:       none (stored size %d: sold by the unit)\n", record.packageSize);
    else
        std::printf("Package:       none\n");
    // The quote marker is tested first here too, so a discount is not shown beside it. For
    // packages the line gives both counts, discountQuantity in units and discountFrom in packages;
    // for single units discountFrom is itself a number of units.
    if (pricing.quoteMarker)
        std::printf("Discount:      none (quantity pricing on request)\n");
    else if (pricing.hasDiscount && pricing.packaged)
        std::printf("Discount:      from %u units (%d packages) at %s per unit, %s per package\n",
                    unsigned(record.discountQuantity), pricing.discountFrom,
                    money(record.discountPrice).c_str(), money(pricing.orderDiscountPrice).c_str());
    else if (pricing.hasDiscount)
        std::printf("Discount:      from %d units at %s per unit\n", pricing.discountFrom,
                    money(pricing.orderDiscountPrice).c_str());
    else
        std::printf("Discount:      none\n");
    if (record.catalogPage)
        std::printf("Page:          %u\n", unsigned(record.catalogPage));
    else
        std::printf("Page:          none\n");
    std::printf("Live material: %s\n", record.liveMaterial ? "yes (needs a delivery date)" : "no");
    // The raw status number is shown along with its reading, so other values remain visible too.
    std::printf("Status:        %u%s\n", unsigned(record.status),
                record.discontinued() ? " (discontinued)" : "");
    const auto text = itemdb::packageText(pricing, std::nullopt);
    std::printf("Package text:  %s\n", text.text.empty() ? "(none)" : text.text.c_str());
    return cli::kExitDone;
}

// For both commands json is a switch without a value, which the run functions query with has().
const cli::CommandRegistrar
    infoCommand({"info", "info",
                 "The bundled catalog's counts: items, words, index, pages, "
                 "help topics, notes, and the catalog file's stamp, tree "
                 "entries and pictures.",
                 runInfo,
                 {{"json", 0, false, "the same figures as one JSON object"}}});
const cli::CommandRegistrar
    itemCommand({"item", "item NUMBER",
                 "One item: description, prices, package, discount, page, "
                 "live material, status and package text; for a number "
                 "not in the catalog its short description (exit 1).",
                 runItem,
                 {{"json", 0, false, "the same figures as one JSON object"}}});

} // namespace
