/*
 * Checks how an order is written to a file, read back, merged and saved over, and what stays in
 * place when the input is bad or a write fails. OrderFile turns an Order into bytes and back in
 * memory; COrderDoc adds paths, messages, the title and the modified flag. Most tests hand one
 * bookmark collection to both through context(), so a read or merge changes what a later write in
 * the same test gives. Files made here go into a folder that SetUp creates and TearDown removes,
 * while the hand-made ones are read from the fixtures folder.
 */
#include "orders/OrderFile.h"

#include "OrdersFixture.h"
#include "common/ByteWriter.h"
#include "orders/COrderDoc.h"
#include "orders/CurrentOrder.h"
#include "orders/OldOrderDialog.h"
#include "orders/PosixFileOps.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv::orders;
using kv::bookmarks::BookmarkCollection;
using kv::bookmarks::CatalogState;
using kv::orders::testing::OrdersFixture;
namespace fs = std::filesystem;

namespace {

// Bookmarks are kept just when the stamp in the file matches the catalog's, so files written here
// load with their bookmarks.
constexpr int32_t kStamp = 0x4B560001;
const CatalogState kCatalog{kStamp, true};
// Lands in word 1 of the usage counters, right after the line count.
constexpr uint32_t kPlatform = 9;

std::string fixture(const std::string& name) {
    return std::string(KV_FIXTURES_DIR) + "/orders/" + name;
}

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows up as
// a failed comparison.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class OrderFiles : public OrdersFixture {
protected:
    void SetUp() override {
        OrdersFixture::SetUp();
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 ("kv-orders-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder of the same name, and some
        // tests count the files in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The context points to the fixture's own collection, so all documents and reads made with it
    // share their bookmarks.
    OrderFileContext context() { return {kCatalog, &bookmarks, kPlatform}; }

    // An order that uses every part of the file.
    std::unique_ptr<Order> fullOrder() {
        // Has a side effect: it also adds a "Frogs" set with two bookmarks to the shared
        // collection. Calling it is therefore part of the setup even where the order itself is not
        // used.
        auto order = std::make_unique<Order>();
        order->setOrderText(OrderText::Description, "carried along");
        order->setOrderText(OrderText::Notes, "Deliver to room 12\r\nThanks");
        order->info().setText(OrderInfo::Field::ShipSchool, "Lincoln High");
        order->info().setText(OrderInfo::Field::PoNumber, "PO-4471");
        order->setTax(1, 5500);
        // EXPECT, because the ASSERT macros leave with a plain return, which a function with a
        // result does not allow.
        EXPECT_TRUE(order->addLine(kBeaker, 12, 400, 0, std::string(500, 'n'), 0));
        // The line without a note stands between two that have one, so a reader that gives notes
        // to the wrong line is found out.
        EXPECT_TRUE(order->addLine(kFrog, 2, 1200, delivery::ShipImmediately, "", 0));
        EXPECT_TRUE(order->addLine(kPipettes, 1, 1200, 20270105, "box", lineflag::FromRecommended));
        order->usage().words[kv::usage::word::QuickAdd] = 3;
        bookmarks.makeSetFromEntries("Frogs", {1000, 2000});
        // Set 0 is the default set, so the new one is at index 1.
        bookmarks.setNote(bookmarks.setAt(1)->at(0), std::string("tadpoles"));
        return order;
    }

    BookmarkCollection bookmarks;
    fs::path folder;
};

// Makes the writes fail after `budget` bytes, or another step fail, with
// the errno a real failure of that step would give.
class FailingOps : public PosixFileOps {
public:
    enum class Step { Permissions, Write, Sync, Close, Rename, SyncFolder };
    // The budget matters for Step::Write alone; the other steps fail on their first call.
    FailingOps(Step step, size_t budget) : m_step(step), m_budget(budget) {}

    // The failure is decided first, so the real step is not carried out when it is the one to
    // fail. Sync, rename and syncFolder follow the same pattern.
    bool keepPermissions(const std::string& target, int handle, bool ownerOnly) override {
        return pass(Step::Permissions, EPERM) &&
               PosixFileOps::keepPermissions(target, handle, ownerOnly);
    }
    bool writeAll(int handle, const uint8_t* data, size_t size) override {
        if (m_step != Step::Write)
            return PosixFileOps::writeAll(handle, data, size);
        // The bytes that still fit are really written, so a failure leaves a half-written file
        // behind. With a budget of 10, a write of 6 passes and leaves 4; a following write of 8
        // puts down 4 bytes and fails.
        const size_t part = std::min(size, m_budget);
        PosixFileOps::writeAll(handle, data, part);
        m_budget -= part;
        // A write that just uses up the budget still succeeds. Otherwise m_step is Write here, so
        // pass() sets ENOSPC and returns false.
        return part == size || pass(Step::Write, ENOSPC);
    }
    bool sync(int handle) override { return pass(Step::Sync, EIO) && PosixFileOps::sync(handle); }
    bool close(int handle) override {
        // The handle is closed for real before the failure is reported; otherwise hundreds of
        // failing saves would each leave one open.
        const bool closed = PosixFileOps::close(handle);
        return pass(Step::Close, EIO) && closed;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return pass(Step::Rename, EACCES) && PosixFileOps::rename(from, to);
    }
    bool syncFolder(const std::string& folder) override {
        return pass(Step::SyncFolder, EIO) && PosixFileOps::syncFolder(folder);
    }
    // The errno the failing step gives.
    static int errorOf(Step step) {
        // Must give the same values as the pass() calls above, because the expected message is
        // built from it.
        switch (step) {
        case Step::Permissions:
            return EPERM;
        case Step::Write:
            return ENOSPC;
        case Step::Rename:
            return EACCES;
        // Sync, Close and SyncFolder share EIO.
        default:
            return EIO;
        }
    }

private:
    // Sets errno as the last thing before it returns false, so the caller finds the reason of this
    // failure there.
    bool pass(Step step, int error) {
        if (m_step != step)
            return true;
        errno = error;
        return false;
    }
    Step m_step;
    size_t m_budget;
};

} // namespace

// Builds the file field by field: signature, information block, bookmark header, the default set,
// then the usage counters. With no lines, nothing follows the counters.
TEST_F(OrderFiles, NewOrderSavedAtOnceGivesTheDocumentedBytes) {
    Order order;
    const auto bytes = OrderFile::write(order, context());

    kv::common::ByteWriter expected;
    // Eleven characters and the 0x1A make 12 bytes, so the information block starts at 12 and what
    // follows it at 12 + 504 = 516. The offsets in the other tests rest on these two numbers.
    expected.text("QUELM+v2001");
    expected.u8(0x1A);
    std::vector<uint8_t> block(504, 0);
    block[12] = 1;
    expected.bytes(block);
    expected.u32(kStamp);
    expected.u32(1);
    expected.u32(0);
    // Reserved bytes that end the bookmark header: three numbers of 4 bytes and these 20 make 32.
    expected.zeros(20);
    expected.u32(17);
    expected.text("== default set ==");
    expected.u32(0);
    expected.u32(0);
    // The number of counter words that follow: the line count, the platform and 42 zeros.
    expected.u32(44);
    expected.u32(0); // word 0: no lines
    expected.u32(kPlatform);
    expected.zeros(42 * 4);
    EXPECT_EQ(bytes, expected.data());

    // Without a catalog a new order's stamp is 0.
    OrderFileContext none{CatalogState{kStamp, false}, nullptr, kPlatform};
    Order fresh;
    const auto bare = OrderFile::write(fresh, none);
    // The stamp is the first field after the information block, 4 bytes from 516.
    EXPECT_EQ(std::vector<uint8_t>(bare.begin() + 516, bare.begin() + 520),
              (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(OrderFiles, NotesWithoutDescriptionFollowTheBlock) {
    Order order;
    order.setOrderText(OrderText::Notes, "Call first");
    const auto bytes = OrderFile::write(order, context());
    // Two bytes of the block tell which texts follow it, 13 for the description and 14 for the
    // notes. With the first at 0, a reader knows that the text at 516 is the notes.
    EXPECT_EQ(bytes[12 + 13], 0);
    EXPECT_EQ(bytes[12 + 14], 1);
    // A text is its length in 4 bytes, high byte first, and then its characters without a closing
    // zero: 516 + 4 + 10 = 530.
    const std::vector<uint8_t> text(bytes.begin() + 516, bytes.begin() + 530);
    EXPECT_EQ(text, (std::vector<uint8_t>{0, 0, 0, 10, 'C', 'a', 'l', 'l', ' ', 'f', 'i', 'r', 's',
                                          't'}));
}

TEST_F(OrderFiles, SaveAndReloadIsByteIdentical) {
    auto order = fullOrder();
    // 12 and 31 are the first and last of the reserved bytes in the 32-byte header, so a copy that
    // is one short at either end is noticed.
    order->bookmarkHeader()[12] = 0xAB; // reserved bytes travel unchanged
    order->bookmarkHeader()[31] = 0xCD;
    const auto first = OrderFile::write(*order, context());

    Order loaded;
    const auto result = OrderFile::read(first, loaded, context());
    ASSERT_TRUE(result);
    EXPECT_EQ(result.versionCode, 20015);
    EXPECT_EQ(loaded.lineCount(), 3);
    EXPECT_EQ(loaded.lineNote(0), std::string(500, 'n'));
    // A line without a note gives no value, which differs from an empty text.
    EXPECT_EQ(loaded.lineNote(1), std::nullopt);
    // fullOrder() passed just FromRecommended; HasNote is there because the line has the note
    // "box".
    EXPECT_EQ(loaded.line(2).lineFlags, lineflag::HasNote | lineflag::FromRecommended);
    EXPECT_EQ(loaded.subtotal(), 12 * 400 + 2 * 1200 + 1200);
    EXPECT_EQ(loaded.orderText(OrderText::Description), "carried along");
    EXPECT_EQ(loaded.usage().words[kv::usage::word::QuickAdd], 3u);
    EXPECT_EQ(loaded.onOrder().count(), 3u);
    // The collection already held both sets when the file was read, so a count of 2 shows that
    // reading replaces them instead of adding to them.
    ASSERT_EQ(bookmarks.setCount(), 2u);
    EXPECT_EQ(bookmarks.setAt(1)->nameText(), "Frogs");

    EXPECT_EQ(OrderFile::write(loaded, context()), first);

    // A removed note clears its flag on the next save.
    loaded.setLineNote(0, "");
    const auto second = OrderFile::write(loaded, context());
    Order again;
    ASSERT_TRUE(OrderFile::read(second, again, context()));
    EXPECT_FALSE(again.line(0).hasNoteFlag());
    EXPECT_EQ(again.lineNote(2), "box");
}

// Fills an order to kMaxLines, 65535, the most a file may hold. Line indexes then run up to 65534,
// and the price of 3 keeps the sub-total at 196605.
TEST_F(OrderFiles, TheLargestOrderWithNotesSavesAndLoads) {
    Order order;
    for (uint32_t i = 0; i < kMaxLines; ++i)
        ASSERT_TRUE(order.addLine(kFrog, 1, 3, 0, "note " + std::to_string(i), 0));
    const auto bytes = OrderFile::write(order, context());

    Order loaded;
    ASSERT_TRUE(OrderFile::read(bytes, loaded, context()));
    ASSERT_EQ(loaded.lineCount(), kMaxLines);
    EXPECT_EQ(loaded.lineNote(uint16_t(kMaxLines - 1)), "note 65534");
    EXPECT_EQ(loaded.subtotal(), int32_t(3 * kMaxLines));
    EXPECT_EQ(loaded.usage().words[0], kMaxLines) << "word 0 is the line count";
    EXPECT_EQ(OrderFile::write(loaded, context()), bytes);
}

// Opens the hand-made files one after another, each in a fresh document that already has one line
// and an extra bookmark set. The table tells what must be left of both.
TEST_F(OrderFiles, HandMadeFilesOfEveryVersionAndDamagedOnes) {
    const std::vector<std::string> retired = {"09000-00 Retired balance"};
    const std::vector<std::string> none = {"<none>"};
    const std::string otherStamp =
        "The order you are loading contains bookmarks. Unfortunately, since it was created by a "
        "prior version of this program those bookmarks are no longer compatible. As a result, the "
        "bookmarks have been deleted from your order.";
    struct Case {
        const char* file;
        bool opens;
        std::vector<std::string> messages;
        int lines;
        int32_t subtotal;
        uint32_t word5;                    // usage counters kept or dropped
        std::vector<std::string> oldOrder; // rows of the Old Order dialog, if shown
        // 2 means that the default set and "Mine" were left alone; 1 means that the file's
        // bookmarks took their place and just the default set remains.
        size_t sets;                       // bookmark sets afterwards
        std::string reason = {};           // where and why a damaged file is damaged
    } cases[] = {
        {"v1-00.qlm", true, {}, 1, 3 * 450, 0, retired, 1},
        {"v2-00.qlm", true, {}, 1, 3 * 450, 0, retired, 1},
        {"v1999.qlm", true, {}, 1, 3 * 450, 0, retired, 1},
        {"v1999-vexa.qlm", true, {}, 2, 12 * 400 + 1200, 0, none, 1},
        {"v2000.qlm", true, {}, 1, 1200, 0, none, 1},
        {"v2000-vexa.qlm", true, {}, 1, 1200, 0, none, 1},
        {"v2001.qlm", true, {}, 1, 999, 7, {}, 2},
        {"v2001-vexa.qlm", true, {}, 2, 2 * 1200 + 3 * 450, 7, {}, 1},
        {"v2001-other-stamp.qlm", true, {otherStamp}, 1, 7200, 0, {}, 1},
        {"damaged-empty.qlm",
         false,
         {COrderDoc::kBadSignature, COrderDoc::kOpenFailed},
         0,
         0,
         0,
         {},
         2},
        {"damaged-signature.qlm",
         false,
         {COrderDoc::kBadSignature, COrderDoc::kOpenFailed},
         0,
         0,
         0,
         {},
         2},
        {"damaged-short-block.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "information block: 504 bytes needed, 100 left at offset 12"},
        {"damaged-text-length.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "notes text length 4294967280 runs past the end at offset 516"},
        {"damaged-line-count.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "5 order lines: 80 bytes needed, 32 left at offset 757"},
        {"damaged-too-many-lines.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "line count 65536 is more than 65535 at offset 12"},
        {"damaged-set-count.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "bookmark set count 2147483647 needs at least 25769803764 bytes, 209 left at offset 548"},
        {"damaged-missing-note.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "line 1 of 1: note length runs past the end at offset 773"},
        {"damaged-huge-line.qlm", false, {COrderDoc::kDamaged}, 0, 0, 0, {}, 2,
         "line 1 of 1: amount 4900000000 does not fit 32 bits at offset 757"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BookmarkCollection collection;
        // Gives the collection a second set, so its count tells whether opening replaced the
        // bookmarks.
        collection.makeSetFromEntries("Mine", {5});
        COrderDoc doc({kCatalog, &collection, kPlatform});
        std::optional<std::vector<std::string>> oldRows;
        doc.setHooks({{}, [&](const OldOrderDialog& d) {
                          oldRows = d.rows();
                          // Nothing dropped: the list and its texts are disabled.
                          EXPECT_EQ(d.listEnabled(),
                                    d.rows() != std::vector<std::string>{"<none>"});
                      }});
        // Without this line, an order emptied by a damaged file could not be told from one left
        // alone.
        ASSERT_TRUE(doc.order().addLine(kBalance, 1, 8000, 0, "", 0));
        ui.clear();

        EXPECT_EQ(doc.openDocument(fixture(c.file)), c.opens);
        EXPECT_EQ(ui.texts(), c.messages);
        // After a damaged file the document is empty and untitled, not back at the balance line,
        // while the bookmark sets survive.
        EXPECT_EQ(doc.order().lineCount(), c.lines);
        EXPECT_EQ(doc.order().subtotal(), c.subtotal);
        EXPECT_EQ(doc.order().usage().words[5], c.word5);
        EXPECT_EQ(oldRows.value_or(std::vector<std::string>{}), c.oldOrder);
        EXPECT_EQ(collection.setCount(), c.sets);
        // The user sees one fixed sentence for damage; the place and cause are kept here. For
        // example, 5 lines of 16 bytes need 80 where 32 are left.
        EXPECT_EQ(doc.lastProblem().text(), c.reason);
        // The file's own version, also when it was re-priced to the current one.
        EXPECT_EQ(doc.openedVersion(),
                  c.opens ? signatureVersion(fileBytes(fixture(c.file))).value_or(-1) : 0);
        // Holds for re-priced orders too: the changes made while opening do not count as the
        // user's.
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(doc.title(), c.opens ? std::string(c.file) : "Untitled");
        // The pointer must follow the document to the order it holds now.
        EXPECT_EQ(currentOrder(), &doc.order());
    }
}

// Every older signature is re-priced on opening; the lines kept must keep
// their notes whichever line the re-pricing drops.
TEST_F(OrderFiles, OlderOrdersKeepEveryKeptLinesNote) {
    // The file of an older version, written as that version laid it out.
    auto olderFile = [](int version, const Order& order) {
        kv::common::ByteWriter out;
        out.bytes(signatureBytes(version));
        out.bytes(order.infoForSave().bytes());
        // Bookmark header and usage counters are in the file from version 20000 on; for the older
        // ones the lines follow the information block directly.
        if (version >= 20000) {
            out.zeros(32); // bookmark header: no sets
            out.u32(44);
            out.zeros(44 * 4);
        }
        uint8_t raw[OrderLine::kBytes];
        // Works on a copy, so the flag goes into the file but not into the order being written.
        for (OrderLine line : order.lines()) {
            line.lineFlags |= lineflag::HasNote;
            line.encode(raw);
            out.bytes(raw);
        }
        // Notes come after all the lines, in line order and without a line number. A reader that
        // drops a line must still step over its note, or all later notes slip to the wrong lines.
        for (uint16_t i = 0; i < order.lineCount(); ++i) {
            // Needs a note on each line; the loop below adds one to all of them, the dropped line
            // included.
            out.u32(static_cast<uint32_t>(order.lineNote(i)->size()));
            out.text(*order.lineNote(i));
        }
        return out.take();
    };
    const fs::path path = folder / "older.qlm";
    for (int version : {19970, 19980, 19990, 19995, 20000, 20005}) {
        for (int drop : {-1, 0, 1, 3}) { // none, first, middle, last of four
            SCOPED_TRACE("version " + std::to_string(version) + ", drop " + std::to_string(drop));
            Order order;
            const kv::itemdb::ItemNumber kept[] = {kBeaker, kFrog, kBalance};
            const char* notes[] = {"first note", "second note", "third note"};
            // k counts the kept lines and at the position in the file. With drop 1, position 0
            // takes the first item, 1 the retired one, and 2 and 3 the other two; with -1 no
            // position matches.
            for (int k = 0, at = 0; k < 3; ++at) {
                if (at == drop) {
                    ASSERT_TRUE(order.addLine(kRetired, 1, 5000, 0, "gone", 0));
                    continue;
                }
                ASSERT_TRUE(order.addLine(kept[k], 1, 100, 0, notes[k], 0));
                ++k;
            }
            // The loop ends as soon as three lines are kept, before position 3 comes up, so a
            // retired line at the end is added here.
            if (drop == 3) {
                ASSERT_TRUE(order.addLine(kRetired, 1, 5000, 0, "gone", 0));
            }
            writeBytes(path, olderFile(version, order));

            COrderDoc doc(context());
            // The first hook is for asking a file name and stays empty; the second takes the Old
            // Order dialog and does nothing with it.
            doc.setHooks({{}, [](const OldOrderDialog&) {}});
            ASSERT_TRUE(doc.openDocument(path.string()));
            ASSERT_EQ(doc.order().lineCount(), 3);
            for (uint16_t i = 0; i < 3; ++i) {
                EXPECT_EQ(doc.order().line(i).itemNumber, kept[i]);
                EXPECT_EQ(doc.order().lineNote(i), notes[i]) << "line " << i;
            }
            // and a save writes them.
            Order again;
            ASSERT_TRUE(OrderFile::read(OrderFile::write(doc.order(), context()), again, context()));
            EXPECT_EQ(again.lineNote(0), notes[0]);
            EXPECT_EQ(again.lineNote(2), notes[2]);
        }
    }
}

// Amounts this program cannot write make a file damaged, for open and merge.
TEST_F(OrderFiles, AmountsOutsideWhatTheProgramWritesAreDamage) {
    Order order;
    ASSERT_TRUE(order.addLine(kBeaker, 2, 450, 0, "", 0));
    ASSERT_TRUE(order.addLine(kFrog, 1, 1200, 0, "", 0));
    const auto good = OrderFile::write(order, context());
    // Neither line has a note, so the file ends with the lines and its last 16 bytes are the
    // second one.
    const size_t second = good.size() - OrderLine::kBytes; // the frog line
    const std::string at = " at offset " + std::to_string(second);
    struct Case {
        const char* what;
        int32_t quantity, price;
        std::string reason; // empty: accepted
    } cases[] = {
        {"as written", 1, 1200, ""},
        {"zero quantity", 0, 1200, ""},
        {"largest sub-total", 1, 2147483647 - 2 * 450, ""},
        {"negative quantity", -1, 1200, "line 2 of 2: quantity -1 is negative" + at},
        {"negative price", 1, INT32_MIN, "line 2 of 2: unit price -2147483648 is negative" + at},
        {"amount past 32 bits", 100000, 100000,
         "line 2 of 2: amount 10000000000 does not fit 32 bits" + at},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes one line inside the finished bytes. This reaches values that are put into the
        // file without going through addLine.
        OrderLine line = OrderLine::decode(good.data() + second);
        // The largest accepted price is 2147483647 less the beaker's 2 * 450, which brings the
        // sub-total exactly to the 32-bit limit. At 100000 * 100000 the product alone is past it,
        // so it has to be computed in a wider type.
        line.quantity = c.quantity;
        line.unitPrice = c.price;
        std::vector<uint8_t> bytes = good;
        line.encode(bytes.data() + second);
        const bool accepted = c.reason.empty();
        Order loaded;
        const LoadResult result = OrderFile::read(bytes, loaded, context());
        EXPECT_EQ(result.status, accepted ? ReadStatus::Ok : ReadStatus::Damaged);
        EXPECT_EQ(result.problem.text(), c.reason);
        // Merging must judge the bytes as reading does, with the same status and the same reason.
        Order target;
        const MergeResult merged = OrderFile::merge(bytes, target, context());
        EXPECT_EQ(merged.status, accepted ? ReadStatus::Ok : ReadStatus::Damaged);
        EXPECT_EQ(merged.problem.text(), c.reason);
    }
}

TEST_F(OrderFiles, LoadedFieldsOfTheCurrentVersion) {
    COrderDoc doc(context());
    ASSERT_TRUE(doc.openDocument(fixture("v2001-vexa.qlm")));
    const Order& order = doc.order();
    EXPECT_EQ(order.orderText(OrderText::Description), "kept description");
    EXPECT_EQ(order.orderText(OrderText::Notes), "Deliver to room 12");
    EXPECT_EQ(order.info().text(OrderInfo::Field::PoNumber), "PO-4471");
    EXPECT_EQ(order.info().text(OrderInfo::Field::ShipCity), "Springfield");
    EXPECT_EQ(order.line(0).delivery, delivery::ShipImmediately);
    EXPECT_EQ(order.lineNote(0), "keep cool");
    EXPECT_EQ(order.lineNote(1), std::nullopt);
    // Loading selects no line.
    EXPECT_EQ(order.currentLine(), kNoLine);

    // The reserved header bytes of a loaded file are written back.
    ASSERT_TRUE(doc.openDocument(fixture("v2001.qlm")));
    // Asks the document for its order again, since the second openDocument may have put another
    // one in place of the one referred to above.
    const auto saved = OrderFile::write(doc.order(), context());
    const auto original = fileBytes(fixture("v2001.qlm"));
    // 528 to 548 are header bytes 12 to 31, counted from the header's start at 516.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 528, saved.begin() + 548),
              std::vector<uint8_t>(original.begin() + 528, original.begin() + 548));
}

TEST_F(OrderFiles, EveryTruncatedPrefixIsRefusedWithoutReadingPastIt) {
    auto order = fullOrder();
    const auto full = OrderFile::write(*order, context());
    Order target;
    // One line to begin with, so a merge that changed anything before it failed would show in the
    // count or the quantity after the loop.
    ASSERT_TRUE(target.addLine(kFrog, 1, 1200, 0, "", 0));
    for (size_t size = 0; size < full.size(); ++size) {
        // A copy of exactly this size, so the sanitizers catch any read past it.
        const std::vector<uint8_t> prefix(full.begin(), full.begin() + std::ptrdiff_t(size));
        Order loaded;
        ASSERT_FALSE(OrderFile::read(prefix, loaded, context())) << size;
        ASSERT_FALSE(OrderFile::merge(prefix, target, context())) << size;
        // The information alone can be read as soon as the signature and the block are there, 12 +
        // 504 = 516 bytes, even if the rest is cut off.
        EXPECT_EQ(OrderFile::readInfo(prefix).has_value(), size >= 516) << size;
    }
    EXPECT_EQ(target.lineCount(), 1);
    EXPECT_EQ(target.line(0).quantity, 1);
    // The refused reads and merges left the shared bookmarks alone as well.
    EXPECT_EQ(bookmarks.setCount(), 2u);
    // OrderFile reports by its results; showing a message is left to the document.
    EXPECT_TRUE(ui.texts().empty());
}

TEST_F(OrderFiles, AFailedSaveLeavesTheOldFileAsItWas) {
    const fs::path path = folder / "order.qlm";
    // Not an order file: saving does not look at what it replaces, and these bytes are just
    // compared afterwards.
    const std::vector<uint8_t> old = {'o', 'l', 'd', 0x1A, 0, 1, 2};
    auto order = fullOrder(); // also fills the bookmark collection
    auto fill = [&](Order& o) {
        ASSERT_TRUE(o.addLine(kFrog, 3, 1200, 0, std::string(400, 'x'), 0));
        o.setOrderText(OrderText::Notes, "notes");
    };
    // Filled like the orders saved below and written once to learn the size, so the budgets from 0
    // to size - 1 break the save after each possible byte.
    Order sample;
    fill(sample);
    const size_t size = OrderFile::write(sample, context()).size();

    auto check = [&](FailingOps& ops, FailingOps::Step step, const std::string& what) {
        // Puts the old bytes back for each round, so one round cannot spoil the next.
        writeBytes(path, old);
        COrderDoc doc(context(), &ops);
        fill(doc.order());
        ASSERT_TRUE(doc.isModified());
        ui.clear();
        EXPECT_FALSE(doc.saveAs(path.string())) << what;
        EXPECT_EQ(fileBytes(path), old) << what;
        // A failed save must leave the order marked as unsaved and untitled, or the user could
        // close it and lose the work.
        EXPECT_TRUE(doc.isModified()) << what;
        EXPECT_EQ(doc.title(), "Untitled") << what;
        // The second line is the system's text for the errno that FailingOps set, so nothing
        // between the failing step and the message may overwrite it.
        EXPECT_EQ(ui.texts(),
                  std::vector<std::string>{std::string(COrderDoc::kSaveFailed) + "\n" +
                                           std::strerror(FailingOps::errorOf(step)) + "."})
            << what;
        // The folder may hold order.qlm and nothing else; a temporary file would make the count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << what << ": temporary file left behind";
    };
    for (size_t budget = 0; budget < size; ++budget) {
        FailingOps ops(FailingOps::Step::Write, budget);
        check(ops, FailingOps::Step::Write, "write after " + std::to_string(budget));
    }
    for (auto step : {FailingOps::Step::Permissions, FailingOps::Step::Sync,
                      FailingOps::Step::Close, FailingOps::Step::Rename}) {
        FailingOps ops(step, 0);
        check(ops, step, "step " + std::to_string(int(step)));
    }

    // A save that works replaces the file and clears the flag; a file the
    // user made private stays private.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    COrderDoc doc(context());
    ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
    ASSERT_TRUE(doc.saveAs(path.string()));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.title(), "order.qlm");
    // Writing the same order again gives the same bytes, so a fresh write can serve as the
    // expected content.
    EXPECT_EQ(fileBytes(path), OrderFile::write(doc.order(), context()));
}

// A save through a symbolic link replaces the file it names; a hard link is
// not kept (the save writes a new file, the other name keeps the old bytes).
TEST_F(OrderFiles, SavingThroughLinks) {
    // Placed in the existing targets first, so a save that misses its target is seen in the
    // content.
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    fs::create_directories(folder / "real");
    struct Case {
        const char* what;
        std::string link;      // made as a symbolic link to `points` when not empty
        std::string points;
        fs::path replaced;     // the file that must hold the order afterwards
    } cases[] = {
        {"absolute", "abs.qlm", (folder / "real" / "a.qlm").string(), folder / "real" / "a.qlm"},
        {"relative", "rel.qlm", "real/b.qlm", folder / "real" / "b.qlm"},
        {"chain", "chain.qlm", "abs.qlm", folder / "real" / "a.qlm"},
        {"dangling", "dangling.qlm", "real/new.qlm", folder / "real" / "new.qlm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dangling link needs a target that does not exist yet; the save has to create it.
        if (std::string(c.what) != "dangling")
            writeBytes(c.replaced, old);
        // A relative target is resolved from the folder that holds the link, not from the working
        // directory. The chain case uses abs.qlm from the first case, so the order of the rows
        // matters.
        fs::create_symlink(c.points, folder / c.link);
        COrderDoc doc(context());
        ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
        ASSERT_TRUE(doc.saveAs((folder / c.link).string()));
        // The link must still be a link; renaming a new file onto its own name would have turned
        // it into a plain file.
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        EXPECT_EQ(fileBytes(c.replaced), OrderFile::write(doc.order(), context()));
    }
    // a.qlm, which two cases share, b.qlm and new.qlm.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), fs::directory_iterator()), 3)
        << "no temporary file left";

    const fs::path first = folder / "first.qlm", second = folder / "second.qlm";
    writeBytes(first, old);
    fs::create_hard_link(first, second);
    COrderDoc doc(context());
    ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
    ASSERT_TRUE(doc.saveAs(second.string()));
    EXPECT_EQ(fileBytes(second), OrderFile::write(doc.order(), context()));
    EXPECT_EQ(fileBytes(first), old);
    // The save gave the second name a file of its own, so the first one is alone on the old data.
    EXPECT_EQ(fs::hard_link_count(first), 1u);
}

// A new file holding a card number is the owner's alone; a replaced file
// keeps its mode and group whatever it holds.
TEST_F(OrderFiles, FileModesOfNewAndReplacedFiles) {
    // The mode of a new file depends on the process mask. With 022 fixed, a plain new file is
    // 0644, whatever mask the tests are started with.
    const mode_t oldMask = ::umask(022);
    // Other users can give a file just to groups they belong to, so their own group has to do.
    const gid_t otherGroup = ::getgid() == 0 ? 1 : ::getgid(); // root may give any group
    struct Case {
        const char* what;
        bool card;
        std::optional<fs::perms> existing; // none: a new file
        fs::perms expected;
    } cases[] = {
        {"new with card", true, std::nullopt, fs::perms(0600)},
        {"new without card", false, std::nullopt, fs::perms(0644)},
        {"replaced with card", true, fs::perms(0640), fs::perms(0640)},
        {"replaced without card", false, fs::perms(0604), fs::perms(0604)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "modes.qlm";
        // All cases use the same name, and a file left from the case before would turn a new one
        // into a replaced one.
        fs::remove(path);
        if (c.existing) {
            writeBytes(path, {1, 2, 3});
            // Set explicitly, because the mask would otherwise take bits away from the mode wanted
            // here.
            fs::permissions(path, *c.existing);
            // An owner of -1 leaves the owner as it is and changes the group alone.
            ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), otherGroup), 0);
        }
        COrderDoc doc(context());
        ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
        if (c.card)
            doc.order().info().setText(OrderInfo::Field::Card4, "1234");
        ASSERT_TRUE(doc.saveAs(path.string()));
        EXPECT_EQ(fs::status(path).permissions(), c.expected);
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        if (c.existing) {
            EXPECT_EQ(info.st_gid, otherGroup);
        }
    }
    ::umask(oldMask);
}

// The reason of a real failure is told under the fixed line, and a name at
// the length limit saves (the temporary name stays short).
TEST_F(OrderFiles, SaveFailuresSayWhyAndLongNamesSave) {
    const std::string longName = std::string(246, 'n') + ".qlm"; // 250 characters
    struct Case {
        std::string path;
        // A missing folder gives ENOENT, as saving does not create folders. The last name has 256
        // + 4 = 260 characters, more than the usual limit of 255 for one name.
        int error; // 0: saves
    } cases[] = {
        {(folder / longName).string(), 0},
        {(folder / "missing" / "order.qlm").string(), ENOENT},
        {(folder / (std::string(256, 'n') + ".qlm")).string(), ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        COrderDoc doc(context());
        ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
        ui.clear();
        EXPECT_EQ(doc.saveAs(c.path), c.error == 0);
        if (c.error == 0) {
            EXPECT_TRUE(ui.texts().empty());
            EXPECT_EQ(fileBytes(c.path), OrderFile::write(doc.order(), context()));
        } else {
            EXPECT_EQ(ui.texts(), std::vector<std::string>{saveFailedMessage(c.error)});
        }
    }
    EXPECT_EQ(saveFailedMessage(ENOSPC), "Failed to save document.\nNo space left on device.");
}

TEST_F(OrderFiles, UnreadableFileLeavesTheOrderAsItWas) {
    COrderDoc doc(context());
    ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
    // Compared by address below: the document must keep the same order object, not build an equal
    // one.
    Order* before = &doc.order();
    EXPECT_FALSE(doc.openDocument((folder / "missing.qlm").string()));
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{openFailedMessage((folder / "missing.qlm").string())});
    EXPECT_EQ(&doc.order(), before);
    EXPECT_EQ(doc.order().lineCount(), 1);
    EXPECT_TRUE(doc.isModified());
}

// What cannot be an order file is refused before a byte is read: a FIFO
// (no hang), a device, a file larger than the largest order file.
TEST_F(OrderFiles, NonFilesAndOversizedFilesAreRefusedUnread) {
    // Opening a FIFO to read normally waits for a writer. None comes here, so a plain open would
    // hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.qlm").c_str(), 0600), 0);
    // The unnamed stream closes at the end of the statement and leaves an empty file, which is
    // then stretched to one byte over the limit.
    std::ofstream(folder / "huge.qlm", std::ios::binary);
    fs::resize_file(folder / "huge.qlm", kMaxFileBytes + 1); // sparse
    struct Case {
        std::string path;
        std::string message;
        // Something that is no regular file counts as failing to open and leaves the order alone.
        // The oversized file counts as damaged, and that empties the document.
        bool keepsOrder;
    } cases[] = {
        {(folder / "fifo.qlm").string(), openFailedMessage((folder / "fifo.qlm").string()), true},
        {"/dev/zero", openFailedMessage("/dev/zero"), true},
        {(folder / "huge.qlm").string(), COrderDoc::kDamaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        COrderDoc doc(context());
        ASSERT_TRUE(doc.order().addLine(kFrog, 3, 1200, 0, "", 0));
        ui.clear();
        EXPECT_FALSE(doc.openDocument(c.path));
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doc.order().lineCount(), c.keepsOrder ? 1 : 0);
        ui.clear();
        // A merge must refuse them too, with a single message.
        EXPECT_FALSE(doc.mergeOrderFile(c.path));
        EXPECT_EQ(ui.texts().size(), 1u);
    }
}

TEST_F(OrderFiles, SaveChangesQuestion) {
    const fs::path path = folder / "asked.qlm";
    COrderDoc doc(context());
    // The first hook supplies the file name when an untitled order is to be saved. The path is
    // fixed, so no dialog is needed.
    doc.setHooks({[&]() -> std::optional<std::string> { return path.string(); }, {}});
    EXPECT_TRUE(doc.saveModified()); // not modified: nothing asked
    EXPECT_TRUE(ui.shown.empty());

    ASSERT_TRUE(doc.order().addLine(kFrog, 1, 1200, 0, "", 0));
    // Cancel stops the new document as well as the save, so the order keeps its line.
    ui.answerSaveNext(kv::platform::SaveAnswer::Cancel);
    EXPECT_FALSE(doc.fileNew());
    EXPECT_EQ(doc.order().lineCount(), 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Untitled");

    // No lets the document close without writing a file.
    ui.answerSaveNext(kv::platform::SaveAnswer::No);
    EXPECT_TRUE(doc.canClose());
    EXPECT_FALSE(fs::exists(path));

    // Yes saves under the path from the hook and then goes on with the new document, which starts
    // untitled again.
    ui.answerSaveNext(kv::platform::SaveAnswer::Yes);
    EXPECT_TRUE(doc.fileNew());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(doc.order().lineCount(), 0);
    EXPECT_EQ(doc.title(), "Untitled");
    EXPECT_FALSE(doc.isModified());

    ASSERT_TRUE(doc.openDocument(path.string()));
    EXPECT_EQ(doc.order().lineCount(), 1);
    // A change after opening makes the question come up again, now with the file's name, and Yes
    // must write the new quantity to that file.
    doc.order().setQuantity(0, 2);
    ui.clear();
    ui.answerSaveNext(kv::platform::SaveAnswer::Yes);
    EXPECT_TRUE(doc.canClose());
    EXPECT_EQ(ui.shown[0].text, "asked.qlm");
    Order reloaded;
    ASSERT_TRUE(OrderFile::read(fileBytes(path), reloaded, context()));
    EXPECT_EQ(reloaded.line(0).quantity, 2);
}

TEST_F(OrderFiles, MergeRules) {
    const std::string incompatible =
        "The order you are merging contains bookmarks. Unfortunately, since it was created by a "
        "prior version of this program those bookmarks are no longer compatible. As a result, the "
        "bookmarks will not be merged into your order.";
    COrderDoc doc(context());
    // The price of 1000 and the delivery both differ from the file's frog line, so the merged line
    // shows whose values win.
    ASSERT_TRUE(doc.order().addLine(kFrog, 4, 1000, delivery::HoldUntilNotice, "", 0));
    // Clears the flag that addLine set, so the check after the refused merges can tell that they
    // changed nothing.
    doc.clearModified();

    // Only the current signature of this edition merges.
    for (const char* file : {"v2000-vexa.qlm", "v2001.qlm", "v1-00.qlm"}) {
        ui.clear();
        EXPECT_FALSE(doc.mergeOrderFile(fixture(file))) << file;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{COrderDoc::kMergeWrongVersion});
    }
    EXPECT_FALSE(doc.isModified());
    ui.clear();
    EXPECT_FALSE(doc.mergeOrderFile(fixture("damaged-missing-note.qlm")));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{COrderDoc::kDamaged});
    EXPECT_EQ(doc.order().lineCount(), 1);

    // Frog 2 is added at the existing price; the beaker comes as it was stored.
    ui.clear();
    ASSERT_TRUE(doc.mergeOrderFile(fixture("v2001-vexa.qlm")));
    EXPECT_TRUE(ui.texts().empty());
    ASSERT_EQ(doc.order().lineCount(), 2);
    // 4 + 2 = 6, with our price and delivery kept. The flags stay 0 although the line takes over
    // the note from the file.
    EXPECT_EQ(doc.order().line(0), (OrderLine{kFrog, 0, 6, delivery::HoldUntilNotice, 1000}));
    EXPECT_EQ(doc.order().lineNote(0), "keep cool");
    EXPECT_EQ(doc.order().line(1), (OrderLine{kBeaker, 0, 3, 0, 450}));
    EXPECT_EQ(doc.order().subtotal(), 6 * 1000 + 3 * 450);
    EXPECT_EQ(doc.order().orderText(OrderText::Notes), std::nullopt); // ours stay
    EXPECT_TRUE(doc.isModified());

    // Bookmarks of another catalog: the warning, and the lines still merge.
    ui.clear();
    ASSERT_TRUE(doc.mergeOrderFile(fixture("v2001-other-stamp.qlm")));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{incompatible});
    // The other file brings 6 more frogs, 7200 at 1200 apiece, to the 6 already there.
    EXPECT_EQ(doc.order().line(0).quantity, 12);
    EXPECT_EQ(bookmarks.setCount(), 1u);
    // The first merged file has 7 in this counter; merging leaves our usage counters as they are.
    EXPECT_EQ(doc.order().usage().words[5], 0u);
}

TEST_F(OrderFiles, MergedBookmarkSetsJoinByName) {
    auto order = fullOrder(); // "Frogs" with 2 bookmarks
    const auto bytes = OrderFile::write(*order, context());
    COrderDoc doc(context());
    // The file's sets meet the same sets in the shared collection. "Frogs" therefore grows from 2
    // to 4 bookmarks and no third set appears.
    ASSERT_TRUE(OrderFile::merge(bytes, doc.order(), context()));
    ASSERT_EQ(bookmarks.setCount(), 2u);
    EXPECT_EQ(bookmarks.setAt(1)->count(), 4u);
    EXPECT_EQ(doc.order().lineCount(), 3);
    EXPECT_EQ(doc.order().lineNote(0), std::string(500, 'n'));
}

TEST_F(OrderFiles, DocumentTellsTheMainView) {
    // Notes each call as a short text, so both the calls and their order can be compared in one
    // go.
    struct View : DocumentObserver {
        void orderReplaced(Order& order) override {
            events.push_back("replaced " + std::to_string(order.lineCount()));
        }
        void orderMerged(Order& order) override {
            events.push_back("merged " + std::to_string(order.lineCount()));
        }
        void modifiedChanged(bool modified) override {
            events.push_back(modified ? "modified" : "saved");
        }
        void titleChanged(const std::string& title) override { events.push_back("title " + title); }
        std::vector<std::string> events;
    } view;
    COrderDoc doc(context());
    doc.setObserver(&view);
    ASSERT_TRUE(doc.order().addLine(kFrog, 1, 1200, 0, "", 0));
    // A second change to an order already modified gives no second event: the view hears when the
    // flag changes, not of each edit.
    ASSERT_TRUE(doc.order().addLine(kBeaker, 1, 450, 0, "", 0));
    ASSERT_TRUE(doc.openDocument(fixture("v2001-vexa.qlm")));
    ASSERT_TRUE(doc.mergeOrderFile(fixture("v2001-card.qlm")));
    doc.newDocument();
    // When an order is replaced, the view gets the new order first, then the flag, then the title.
    // On a merge the flag changes before orderMerged is called.
    EXPECT_EQ(view.events, (std::vector<std::string>{"modified", "replaced 2", "saved",
                                                     "title v2001-vexa.qlm", "modified", "merged 2",
                                                     "replaced 0", "saved", "title Untitled"}));
}
