/*
 * Reads, writes and merges order files held in memory as bytes. One parser takes the parts in file
 * order: signature, information block, the two optional texts, bookmarks, usage counters, line
 * records, line notes. A part starts where the one before it ended, so each must be consumed in
 * full and the writer has to emit the same sequence. The parser fills a separate content object
 * and hands it out only when the whole file was good; loading or merging then applies the lines to
 * the order first and the bookmarks to their collection last.
 */
#include "orders/OrderFile.h"

#include "common/ByteReader.h"
#include "common/ByteWriter.h"
#include "usage/UsageCounters.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cassert>

namespace kv::orders {

namespace {

struct SignatureRow {
    const char* text;
    int code;
};

// Each text is 11 characters and is compared without its terminating zero. The last row doubles as
// the fallback of signatureBytes, so a row appended here also changes what an unlisted code is
// written as.
constexpr SignatureRow kSignatures[] = {
    {"QUELM v1.00", 19970}, {"QUELM v2.00", 19980}, {"QUELM v1999", 19990}, {"QUELM+v1999", 19995},
    {"QUELM v2000", 20000}, {"QUELM+v2000", 20005}, {"QUELM v2001", 20010}, {"QUELM+v2001", 20015},
};

constexpr uint8_t kSignatureEnd = 0x1A;
// Files from this code on carry a bookmark header and usage counters: 20000 and 20005 have both,
// 19990 and 19995 have neither.
constexpr int kBookmarkVersion = 20000;

// A reader over one file image that notes where and why it first failed.
class FileReader {
public:
    explicit FileReader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    common::ByteReader& in() { return m_in; }
    const ReadProblem& problem() const { return m_problem; }
    // Judged by the problem text, not by the state of in(). After a direct read through in() the
    // caller must report a failure with damaged(), and the text given must not be empty.
    bool failed() const { return !m_problem.what.empty(); }

    // Records the first problem, at `offset`.
    void damaged(size_t offset, std::string what) {
        if (!failed())
            m_problem = {offset, std::move(what)};
        // Fails the byte reader too, because some damage is found in a value, such as a line
        // count, after the bytes themselves were read without trouble.
        m_in.fail();
    }
    // `count` bytes of a named part; empty and failed when fewer are left.
    std::span<const uint8_t> take(size_t count, const std::string& what) {
        const size_t at = m_in.position();
        // Checked before the read so that the message can give both numbers, as in "3 order lines:
        // 48 bytes needed, 40 left".
        if (m_in.remaining() < count) {
            damaged(at, what + ": " + std::to_string(count) + " bytes needed, " +
                            std::to_string(m_in.remaining()) + " left");
            return {};
        }
        return m_in.take(count);
    }
    // A string (length, then the bytes); none for length 0. `name` gives
    // the string's name, asked only when it is damaged.
    template <typename Name>
    std::optional<std::string> text(Name&& name) {
        // Kept from before the read: the problem is reported at the length field, and the length
        // is loaded again from there for the message. When fewer than 4 bytes are left there is no
        // length to show and the message omits it.
        const size_t at = m_in.position();
        auto value = m_in.sizedText();
        if (m_in.failed()) {
            const std::string length =
                at + 4 <= m_in.size()
                    ? " " + std::to_string(common::loadU32(m_in.bytes().data() + at))
                    : std::string();
            damaged(at, std::string(name()) + " length" + length + " runs past the end");
        }
        return value;
    }

private:
    common::ByteReader m_in;
    ReadProblem m_problem;
};

} // namespace

std::optional<int> signatureVersion(std::span<const uint8_t> bytes) {
    // The size test must come first, as it guards the access to the end byte.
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

OrderFile::Parsed OrderFile::parse(std::span<const uint8_t> bytes,
                                   const bookmarks::CatalogState& catalog, bool merging) {
    // Its file stays empty until the last step, so callers can take an engaged file as proof that
    // every part was read.
    Parsed parsed;
    auto version = signatureVersion(bytes);
    if (!version) {
        parsed.result.status = ReadStatus::BadSignature;
        return parsed;
    }
    FileReader reader(bytes);
    common::ByteReader& in = reader.in();
    auto damaged = [&parsed, &reader] {
        parsed.result.status = ReadStatus::Damaged;
        parsed.result.problem = reader.problem();
        return parsed;
    };
    in.skip(kSignatureBytes);
    ParsedOrderFile file;
    file.versionCode = *version;
    OrderContent& content = file.content;

    auto block = reader.take(OrderInfo::kBytes, "information block");
    if (reader.failed())
        return damaged();
    // The block decides what follows: its flags say whether the description and notes texts are
    // there, and its line count is used much later, after the bookmarks and counters.
    content.info.setBytes(block.data());
    if (content.info.descriptionPresent())
        content.description = reader.text([] { return "description text"; });
    if (!reader.failed() && content.info.notesPresent())
        content.notes = reader.text([] { return "notes text"; });
    if (reader.failed())
        return damaged();

    if (file.versionCode >= kBookmarkVersion) {
        auto raw = reader.take(bookmarks::BookmarkBlockHeader::kSize, "bookmark header");
        if (reader.failed())
            return damaged();
        std::copy(raw.begin(), raw.end(), content.bookmarkHeader.begin());
        file.bookmarkHeader = bookmarks::BookmarkBlockHeader::fromBytes(
            std::span<const uint8_t, bookmarks::BookmarkBlockHeader::kSize>(raw));
    }
    {
        // Runs for every version; older files pass the header as it was default-constructed. The
        // position is taken beforehand, so damage inside the block is reported at the block's
        // start.
        const size_t at = in.position();
        std::string why;
        auto sets = bookmarks::BookmarkCollection::readBlock(in, file.bookmarkHeader, catalog,
                                                             merging, &why);
        if (!sets) {
            reader.damaged(at, why);
            return damaged();
        }
        file.bookmarkSets = std::move(*sets);
    }

    // The bytes are consumed even when the counters are not kept, otherwise the line records would
    // be read from the wrong place.
    if (file.versionCode >= kBookmarkVersion) {
        // The word count; exactly 44 words follow whatever it says.
        auto words = reader.take(4 + kUsageWords * 4, "usage counters");
        if (reader.failed())
            return damaged();
        // Kept for the current version only: older ones counted otherwise.
        if (isCurrentVersion(file.versionCode))
            for (size_t w = 0; w < kUsageWords; ++w)
                content.usage.words[w] = common::loadU32(words.data() + 4 + w * 4);
    }

    const uint32_t count = content.info.lineCount();
    auto lineName = [count](uint32_t i) {
        return "line " + std::to_string(i + 1) + " of " + std::to_string(count);
    };
    // The problem points at the information block, which holds the count. With this limit the
    // records take at most 65535 x 16 = 1,048,560 bytes, and taking them before the reserve below
    // means a false count fails before memory is set aside for it.
    if (count > kMaxLines) {
        reader.damaged(kSignatureBytes, "line count " + std::to_string(count) +
                                            " is more than " + std::to_string(kMaxLines));
        return damaged();
    }
    const size_t linesAt = in.position();
    auto lineBytes = reader.take(size_t(count) * OrderLine::kBytes,
                                 std::to_string(count) + " order lines");
    if (reader.failed())
        return damaged();
    content.lines.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const OrderLine line = OrderLine::decode(lineBytes.data() + size_t(i) * OrderLine::kBytes);
        // The program never writes a negative quantity or price, nor a line
        // whose amount leaves 32 bits: such a line is damage, not an order.
        const size_t at = linesAt + size_t(i) * OrderLine::kBytes;
        // Zero passes for both values. 50,000 units at 50,000 cents make 2,500,000,000, above the
        // 32-bit limit of 2,147,483,647, so that line is refused. The offset reported is the
        // record's first byte: linesAt + 32 for the third line.
        if (line.quantity < 0 || line.unitPrice < 0 || !fitsAmount(line.extendedPrice())) {
            reader.damaged(at, lineName(i) +
                                   (line.quantity < 0
                                        ? ": quantity " + std::to_string(line.quantity) +
                                              " is negative"
                                    : line.unitPrice < 0
                                        ? ": unit price " + std::to_string(line.unitPrice) +
                                              " is negative"
                                        : ": amount " + std::to_string(line.extendedPrice()) +
                                              " does not fit 32 bits"));
            return damaged();
        }
        content.lines.push_back(line);
    }
    content.lineNotes.resize(count);
    // The notes stand together after all the records, in line order and without a line number;
    // only the flag ties a note to its line. A flagged line with a zero length gets no note.
    for (uint32_t i = 0; i < count; ++i) {
        if (content.lines[i].hasNoteFlag())
            content.lineNotes[i] = reader.text([&] { return lineName(i) + ": note"; });
        if (reader.failed())
            return damaged();
    }
    parsed.result.versionCode = file.versionCode;
    parsed.result.bookmarkWarning = file.bookmarkSets.warning;
    // The version and the warning are copied out above, before this move takes the file's content
    // away.
    parsed.file = std::move(file);
    return parsed;
}

LoadResult OrderFile::read(std::span<const uint8_t> bytes, Order& order,
                           const OrderFileContext& context) {
    Parsed parsed = parse(bytes, context.catalog);
    if (!parsed.file)
        return parsed.result;
    // The stored sub-total is only a copy; a file whose lines do not add up
    // within 32 bits is not one this program wrote.
    if (!order.load(std::move(parsed.file->content))) {
        parsed.result.status = ReadStatus::Damaged;
        parsed.result.problem = {kSignatureBytes, "the lines add up to more than 32 bits"};
        return parsed.result;
    }
    if (context.bookmarks)
        context.bookmarks->takeSets(std::move(parsed.file->bookmarkSets));
    // An older order is still to be re-priced, which can drop lines, so its indexes are left for
    // the caller to rebuild afterwards.
    if (isCurrentVersion(parsed.result.versionCode))
        order.rebuildItemIndexes();
    return parsed.result;
}

// Writes the current version whatever version the order was loaded from. Without a bookmark
// collection in the context a new one is written, since the reader expects the block in every
// file.
std::vector<uint8_t> OrderFile::write(const Order& order, const OrderFileContext& context) {
    const OrderInfo info = order.infoForSave();
    const bookmarks::BookmarkCollection fresh;
    const bookmarks::BookmarkCollection& collection = context.bookmarks ? *context.bookmarks : fresh;
    const auto kept = bookmarks::BookmarkBlockHeader::fromBytes(order.bookmarkHeader());

    // The size is known: one allocation instead of a buffer doubling its way
    // up (thousands of page faults for a large order).
    auto text = [](const std::optional<std::string>& s) { return 4 + (s ? s->size() : 0); };
    // The sum must follow the same conditions as the writes below, which the assert at the end
    // compares. Two lines, one with a note of 10 characters, add 2 x 16 + 4 + 10 = 46 bytes.
    size_t size = kSignatureBytes + OrderInfo::kBytes + collection.blockBytes() + 4 +
                  kUsageWords * 4 + size_t(order.lineCount()) * OrderLine::kBytes;
    if (info.descriptionPresent())
        size += text(order.orderText(OrderText::Description));
    if (info.notesPresent())
        size += text(order.orderText(OrderText::Notes));
    for (uint16_t i = 0; i < order.lineCount(); ++i)
        if (order.lineNote(i))
            size += text(order.lineNote(i));
    common::ByteWriter out;
    out.reserve(size);
    out.bytes(signatureBytes(kCurrentVersion));
    out.bytes(info.bytes());
    if (info.descriptionPresent())
        out.sizedText(order.orderText(OrderText::Description));
    if (info.notesPresent())
        out.sizedText(order.orderText(OrderText::Notes));

    collection.writeBlock(out, context.catalog, kept);

    // The order is const, so the refreshed words go into a copy and reach only the file.
    usage::UsageCounters counters = order.usage();
    usage::refreshFixedWords(counters, order.lineCount(), context.platformCode);
    out.u32(static_cast<uint32_t>(kUsageWords));
    for (uint32_t word : counters.words)
        out.u32(word);

    uint8_t raw[OrderLine::kBytes];
    // The 16-bit index can end the loop because an order has at most 65535 lines: the last index
    // is 65534 and the next value stops it.
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        OrderLine line = order.line(i);
        // The note bit says whether a note follows; it is set from the note.
        if (order.lineNote(i))
            line.lineFlags |= lineflag::HasNote;
        else
            line.lineFlags &= static_cast<uint8_t>(~lineflag::HasNote);
        line.encode(raw);
        out.bytes(raw);
    }
    for (uint16_t i = 0; i < order.lineCount(); ++i)
        if (order.lineNote(i))
            out.sizedText(order.lineNote(i));
    assert(out.size() == size);
    return out.take();
}

// Takes over the file's lines, their notes and its bookmarks; its description, order notes, tax
// settings and usage counters are read but not used.
MergeResult OrderFile::merge(std::span<const uint8_t> bytes, Order& order,
                             const OrderFileContext& context) {
    MergeResult result;
    if (bytes.size() < kSignatureBytes) {
        result.status = ReadStatus::Damaged;
        result.problem = {0, "signature: " + std::to_string(kSignatureBytes) + " bytes needed, " +
                                 std::to_string(bytes.size()) + " left"};
        return result;
    }
    // A signature that is not in the table gives no version, which also compares unequal, so a
    // foreign file is reported as WrongVersion and only one too short for a signature as Damaged.
    if (signatureVersion(bytes) != kCurrentVersion) {
        result.status = ReadStatus::WrongVersion;
        return result;
    }
    Parsed parsed = parse(bytes, context.catalog, true);
    if (!parsed.file) {
        result.status = ReadStatus::Damaged;
        result.problem = parsed.result.problem;
        return result;
    }
    // Lines first: a refused merge leaves the bookmarks alone too.
    result.lines = order.mergeLines(parsed.file->content.lines, parsed.file->content.lineNotes);
    if (!result.lines) {
        result.status = ReadStatus::Refused;
        return result;
    }
    result.bookmarkWarning = parsed.file->bookmarkSets.warning;
    if (context.bookmarks)
        context.bookmarks->mergeReadSets(std::move(parsed.file->bookmarkSets));
    return result;
}

// Accepts every listed version and looks at nothing after the information block, so the line count
// and sub-total it returns are the stored values, not checked against the lines.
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
