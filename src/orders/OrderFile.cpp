#include "orders/OrderFile.h"

#include "common/ByteReader.h"
#include "common/ByteWriter.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace kv::orders {

namespace {

struct SignatureRow {
    const char* text;
    int code;
};

constexpr SignatureRow kSignatures[] = {
    {"QUELM v1.00", 19970}, {"QUELM v2.00", 19980}, {"QUELM v1999", 19990}, {"QUELM+v1999", 19995},
    {"QUELM v2000", 20000}, {"QUELM+v2000", 20005}, {"QUELM v2001", 20010}, {"QUELM+v2001", 20015},
};

constexpr uint8_t kSignatureEnd = 0x1A;
constexpr int kBookmarkVersion = 20000;

// Reading the bookmark block once into a scratch collection proves it
// complete; its warnings must not reach the user then, only on the real read.
class MutedUi : public platform::Ui {
public:
    MutedUi() : m_previous(&platform::ui()) { platform::setUi(this); }
    ~MutedUi() override { platform::setUi(m_previous); }
    MutedUi(const MutedUi&) = delete;
    MutedUi& operator=(const MutedUi&) = delete;

    void message(const std::string&, platform::Icon) override {}
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::Cancel;
    }

private:
    platform::Ui* m_previous;
};

// A string: length, then the bytes. Fails the reader when the length runs
// past the end.
std::optional<std::string> readString(common::ByteReader& in) {
    const uint32_t length = in.u32();
    if (in.failed())
        return std::nullopt;
    if (length > in.remaining()) {
        in.fail();
        return std::nullopt;
    }
    if (length == 0)
        return std::nullopt;
    return in.text(length);
}

void writeString(common::ByteWriter& out, const std::optional<std::string>& text) {
    const std::string& value = text ? *text : std::string();
    out.u32(static_cast<uint32_t>(value.size()));
    out.text(value);
}

// Everything a file holds, proved complete.
struct ParsedFile {
    int version = 0;
    OrderInfo info;
    std::optional<std::string> description;
    std::optional<std::string> notes;
    bookmarks::BookmarkBlockHeader header;
    std::array<uint8_t, Order::kBookmarkHeaderBytes> headerBytes{};
    size_t setsOffset = 0;
    usage::UsageCounters usage;
    std::vector<OrderLine> lines;
    std::vector<std::optional<std::string>> lineNotes;
};

std::optional<ParsedFile> parseFile(std::span<const uint8_t> bytes,
                                    const bookmarks::CatalogState& catalog) {
    common::ByteReader in(bytes);
    ParsedFile file;
    auto version = signatureVersion(in.take(kSignatureBytes));
    if (!version)
        return std::nullopt;
    file.version = *version;

    auto block = in.take(OrderInfo::kBytes);
    if (in.failed())
        return std::nullopt;
    file.info.setBytes(block.data());
    if (file.info.descriptionPresent())
        file.description = readString(in);
    if (file.info.notesPresent())
        file.notes = readString(in);
    if (in.failed())
        return std::nullopt;

    if (file.version >= kBookmarkVersion) {
        auto raw = in.take(bookmarks::BookmarkBlockHeader::kSize);
        if (in.failed())
            return std::nullopt;
        std::memcpy(file.headerBytes.data(), raw.data(), raw.size());
        common::ByteReader headerReader(raw);
        file.header = *bookmarks::BookmarkBlockHeader::read(headerReader);
    }
    file.setsOffset = in.position();
    {
        MutedUi muted;
        bookmarks::BookmarkCollection scratch;
        if (!scratch.loadSets(in, file.header, catalog))
            return std::nullopt;
    }

    if (file.version >= kBookmarkVersion) {
        in.u32(); // the word count; exactly 44 words follow whatever it says
        for (auto& word : file.usage.words)
            word = in.u32();
        if (in.failed())
            return std::nullopt;
    }

    const uint32_t count = file.info.lineCount();
    if (count > kMaxLines || uint64_t(count) * OrderLine::kBytes > in.remaining())
        return std::nullopt;
    auto lineBytes = in.take(size_t(count) * OrderLine::kBytes);
    file.lines.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const OrderLine line = OrderLine::decode(lineBytes.data() + size_t(i) * OrderLine::kBytes);
        // The program never writes a negative quantity or price, nor a line
        // whose amount leaves 32 bits: such a line is damage, not an order.
        if (line.quantity < 0 || line.unitPrice < 0 || !fitsAmount(line.extendedPrice()))
            return std::nullopt;
        file.lines.push_back(line);
    }
    file.lineNotes.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (file.lines[i].hasNoteFlag())
            file.lineNotes[i] = readString(in);
        if (in.failed())
            return std::nullopt;
    }
    return file;
}

} // namespace

std::optional<int> signatureVersion(std::span<const uint8_t> bytes) {
    if (bytes.size() < kSignatureBytes || bytes[kSignatureBytes - 1] != kSignatureEnd)
        return std::nullopt;
    for (const auto& row : kSignatures)
        if (std::memcmp(bytes.data(), row.text, kSignatureBytes - 1) == 0)
            return row.code;
    return std::nullopt;
}

std::array<uint8_t, kSignatureBytes> signatureBytes(int versionCode) {
    std::array<uint8_t, kSignatureBytes> out{};
    const char* text = kSignatures[std::size(kSignatures) - 1].text;
    for (const auto& row : kSignatures)
        if (row.code == versionCode)
            text = row.text;
    std::memcpy(out.data(), text, kSignatureBytes - 1);
    out[kSignatureBytes - 1] = kSignatureEnd;
    return out;
}

LoadResult OrderFile::read(std::span<const uint8_t> bytes, Order& order,
                           const OrderFileContext& context) {
    if (!signatureVersion(bytes))
        return {ReadStatus::BadSignature, 0};
    auto file = parseFile(bytes, context.catalog);
    if (!file)
        return {ReadStatus::Damaged, 0};

    order.info() = file->info;
    order.setOrderText(OrderText::Description, file->description.value_or(std::string()));
    order.setOrderText(OrderText::Notes, file->notes.value_or(std::string()));
    order.afterLoadHeader();
    for (size_t i = 0; i < file->lines.size(); ++i) {
        order.loadedLine(static_cast<uint16_t>(i)) = file->lines[i];
        if (file->lineNotes[i])
            order.setLoadedNote(static_cast<uint16_t>(i), std::move(*file->lineNotes[i]));
    }
    // The stored sub-total is only a copy; a file whose lines do not add up
    // within 32 bits is not one this program wrote.
    if (!order.recomputeSubtotal())
        return {ReadStatus::Damaged, 0};
    order.bookmarkHeader() = file->headerBytes;
    if (isCurrentVersion(file->version))
        order.usage() = file->usage;

    if (context.bookmarks) {
        common::ByteReader in(bytes);
        in.seek(file->setsOffset);
        context.bookmarks->loadSets(in, file->header, context.catalog);
    }
    if (isCurrentVersion(file->version))
        order.rebuildItemIndexes();
    return {ReadStatus::Ok, file->version};
}

std::vector<uint8_t> OrderFile::write(Order& order, const OrderFileContext& context) {
    order.prepareForSave();
    common::ByteWriter out;
    out.bytes(signatureBytes(kCurrentVersion));
    out.bytes(order.info().bytes());
    if (order.info().descriptionPresent())
        writeString(out, order.orderText(OrderText::Description));
    if (order.info().notesPresent())
        writeString(out, order.orderText(OrderText::Notes));

    common::ByteReader keptReader(order.bookmarkHeader());
    const auto kept = *bookmarks::BookmarkBlockHeader::read(keptReader);
    std::unique_ptr<bookmarks::BookmarkCollection> fresh;
    const bookmarks::BookmarkCollection* collection = context.bookmarks;
    if (!collection) {
        fresh = std::make_unique<bookmarks::BookmarkCollection>();
        collection = fresh.get();
    }
    const size_t headerAt = out.size();
    collection->writeBlock(out, context.catalog, kept);
    std::memcpy(order.bookmarkHeader().data(), out.data().data() + headerAt,
                Order::kBookmarkHeaderBytes);

    usage::refreshFixedWords(order.usage(), order.lineCount(), context.platformCode);
    out.u32(static_cast<uint32_t>(kUsageWords));
    for (uint32_t word : order.usage().words)
        out.u32(word);

    uint8_t line[OrderLine::kBytes];
    for (const auto& l : order.lines()) {
        l.encode(line);
        out.bytes(line);
    }
    for (uint16_t i = 0; i < order.lineCount(); ++i)
        if (order.line(i).hasNoteFlag())
            writeString(out, order.lineNote(i));
    return out.take();
}

MergeResult OrderFile::merge(std::span<const uint8_t> bytes, Order& order,
                             const OrderFileContext& context) {
    if (bytes.size() < kSignatureBytes)
        return {ReadStatus::Damaged, {}};
    if (signatureVersion(bytes) != kCurrentVersion)
        return {ReadStatus::WrongVersion, {}};
    auto file = parseFile(bytes, context.catalog);
    if (!file)
        return {ReadStatus::Damaged, {}};

    // Lines first: a refused merge leaves the bookmarks alone too.
    LineResult lines = order.mergeLines(file->lines, file->lineNotes);
    if (!lines)
        return {ReadStatus::Refused, lines};
    if (context.bookmarks) {
        // Proved complete above, so this read cannot fail half-way.
        common::ByteReader in(bytes);
        in.seek(file->setsOffset);
        context.bookmarks->mergeSets(in, file->header, context.catalog);
    }
    return {};
}

std::optional<OrderInfo> OrderFile::readInfo(std::span<const uint8_t> bytes) {
    if (!signatureVersion(bytes) || bytes.size() < kSignatureBytes + OrderInfo::kBytes)
        return std::nullopt;
    OrderInfo info;
    info.setBytes(bytes.data() + kSignatureBytes);
    return info;
}

common::WholeFile readOrderFile(const std::string& path) {
    return common::readWholeFile(path, kMaxFileBytes);
}

} // namespace kv::orders
