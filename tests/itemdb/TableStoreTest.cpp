/*
 * Tests the loading, reference counting and word access of CatalogTables on a tiny hand-made table
 * set. The store is a global object that keeps a pointer to the set passed to setSource, while the
 * set is local to the test. Tests therefore detach it with setSource(nullptr) before the set goes
 * out of scope.
 */
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"

#include "TestCatalog.h"

#include <gtest/gtest.h>

using kv::itemdb::CatalogTables;
using kv::itemdb::tableHeader;

namespace {

// The byte orders differ: tableHeader() takes the count in table 1000 low byte first, 0x3DCB =
// 15819, while readU16 takes the words of table 1005 high byte first.
kv::build::TableSet smallSet() {
    kv::build::TableSet set;
    set[1000] = std::vector<uint8_t>(32, 0);
    set[1000][4] = 0xCB; // item count 15819, little-endian
    set[1000][5] = 0x3D;
    set[1005] = {0x12, 0x34, 0xAB, 0xCD};
    return set;
}

} // namespace

TEST(CatalogTables, CountsPairAndTablesStayLoaded) {
    auto set = smallSet();
    auto& tables = CatalogTables::global();
    tables.setSource(&set);
    const uint8_t* first = tables.acquire(1005);
    const uint8_t* second = tables.acquire(1005);
    EXPECT_EQ(first, second);
    EXPECT_EQ(tables.referenceCount(1005), 2);
    tables.release(1005);
    tables.release(1005);
    // A count of zero does not unload the table, so the next acquire returns the same pointer.
    EXPECT_EQ(tables.referenceCount(1005), 0);
    EXPECT_EQ(tables.acquire(1005), first); // no second load
    EXPECT_EQ(tables.loadCount(), 1);
    EXPECT_EQ(tables.sizeOf(1005), 4u);
    tables.release(1005);
    tables.setSource(nullptr);
}

TEST(CatalogTables, ReadU16LeavesTheCountAndWrapsTheIndex) {
    auto set = smallSet();
    auto& tables = CatalogTables::global();
    tables.setSource(&set);
    EXPECT_EQ(tables.readU16(1005, 0), 0x1234);
    // The index counts 16-bit words, not bytes. 65537 wraps to 1, which selects the second pair of
    // bytes.
    EXPECT_EQ(tables.readU16(1005, 65537), 0xABCD); // modulo 65536
    EXPECT_EQ(tables.readU16(1005, 2), 0);          // past the end
    EXPECT_EQ(tables.referenceCount(1005), 0);
    EXPECT_EQ(tableHeader().itemCount, 15819);
    tables.setSource(nullptr);
}

TEST(CatalogTablesDeathTest, MissingTableIsFatalOnFirstUseWithExitCode4) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement under test, so the setup above it is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto set = smallSet();
    kv::platform::testing::ScopedFakeHost host;
    CatalogTables::global().setSource(&set);
    EXPECT_EQ(CatalogTables::global().readU16(1005, 0), 0x1234); // present tables still work
    // The fatal exit happens in a child process, which lets the test go on to try a second missing
    // table. Setting the incomplete source was accepted; the error comes with the first acquire.
    EXPECT_EXIT(CatalogTables::global().acquire(1107), ::testing::ExitedWithCode(4),
                "Fatal Error:\nError accessing database in exe file.\n"
                "Application may have been incorrectly installed.");
    EXPECT_EXIT(CatalogTables::global().acquire(1050), ::testing::ExitedWithCode(4), "Fatal Error");
    CatalogTables::global().setSource(nullptr);
}
