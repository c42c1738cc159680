// The recovery copy: what it writes, which copies count as left behind by
// a crash, and restoring one as the unsaved order it was.
#include "orders/RecoveryCopy.h"

#include "OrdersFixture.h"
#include "orders/COrderDoc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace kv::orders;
namespace fs = std::filesystem;

namespace {

class RecoveryCopies : public kv::orders::testing::OrdersFixture {
protected:
    void SetUp() override {
        OrdersFixture::SetUp();
        // Process id and test name keep test programs running side by side out of each other's
        // files. The folder is emptied first in case an earlier run with the same id left
        // something.
        root = fs::temp_directory_path() /
               ("kv-recovery-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Only named here, not created, so the first write has to make both missing levels.
        folder = (root / "state" / "Kestrava").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Tells leftBehind that no process is running. With it, copies are listed even while their
    // RecoveryCopy object is still alive in the test, so a crash can be played without ending a
    // program.
    static bool dead(int) { return false; }

    fs::path root;
    std::string folder;
};

// A file that can't be opened gives an empty vector.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(RecoveryCopies, ACrashedProgramsCopyRestoresAsTheUnsavedOrder) {
    COrderDoc doc;
    ASSERT_TRUE(doc.order().addLine(kBeaker, 4, 450, 0, "for room 12", 0));
    doc.order().setOrderText(OrderText::Notes, "Deliver before May");
    // The last argument is the process id the copy is filed under; made-up ids let one test play
    // several programs.
    RecoveryCopy crashed(folder, nullptr, 4242);
    ASSERT_TRUE(crashed.write(doc.order(), doc.context(), "/home/t/spring.qlm", 1800000000));
    // The folder is made for the owner only: the copy may hold a card number.
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The copy is an ordinary order file, byte for byte what a save of the same order and context
    // would hold.
    EXPECT_EQ(bytesOf(crashed.copyPath()), OrderFile::write(doc.order(), doc.context()));

    // Another program finds it once 4242 no longer runs, never its own.
    RecoveryCopy next(folder, nullptr, 5151);
    EXPECT_TRUE(next.leftBehind([](int) { return true; }).empty());
    EXPECT_TRUE(crashed.leftBehind(dead).empty());
    const auto found = next.leftBehind(dead);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].orderPath, "/home/t/spring.qlm");
    EXPECT_EQ(found[0].savedAt, 1800000000);

    COrderDoc restored;
    // The contents come from the copy, while title and path come from the original order. The
    // document must count as modified, because spring.qlm doesn't hold these contents.
    ASSERT_TRUE(restored.restoreCopy(found[0].copyPath, found[0].orderPath));
    EXPECT_EQ(restored.title(), "spring.qlm");
    EXPECT_EQ(restored.path(), "/home/t/spring.qlm");
    EXPECT_TRUE(restored.isModified());
    ASSERT_EQ(restored.order().lineCount(), 1);
    EXPECT_EQ(restored.order().line(0).quantity, 4);
    EXPECT_EQ(restored.order().lineNote(0), std::optional<std::string>("for room 12"));
    EXPECT_EQ(restored.order().orderText(OrderText::Notes),
              std::optional<std::string>("Deliver before May"));

    RecoveryCopy::discard(found[0]);
    EXPECT_TRUE(next.leftBehind(dead).empty());
    EXPECT_FALSE(fs::exists(crashed.copyPath()));
}

TEST_F(RecoveryCopies, ACopyIsLeftBehindOnlyOnceItsProgramLetsGoOfItsLock) {
    Order order;
    RecoveryCopy next(folder, nullptr, 5151);
    {
        // The inner scope ends this object's life: its destructor lets go of the lock but leaves
        // the files, so the copy is hidden inside the scope and listed after it. leftBehind is
        // called without a predicate here, so the lock decides and not a made-up process id.
        RecoveryCopy running(folder, nullptr, 4242);
        ASSERT_TRUE(running.write(order, {}, "", 100));
        EXPECT_TRUE(next.leftBehind().empty());
    }
    // Gone without removing its copy, as a killed program does.
    EXPECT_EQ(next.leftBehind().size(), 1u);
}

TEST_F(RecoveryCopies, OnlyWholePairsAreOfferedNewestFirst) {
    Order order;
    RecoveryCopy untitled(folder, nullptr, 11);
    RecoveryCopy later(folder, nullptr, 12);
    ASSERT_TRUE(untitled.write(order, {}, "", 100));
    ASSERT_TRUE(later.write(order, {}, "/a/b.qlm", 200));
    // A pair without its order file, a description of garbage, a stray name.
    RecoveryCopy halfGone(folder, nullptr, 13);
    // Time 300 is later than both whole copies, so this one would head the list if a missing order
    // file went unnoticed.
    ASSERT_TRUE(halfGone.write(order, {}, "", 300));
    fs::remove(halfGone.copyPath());
    std::ofstream(folder + "/recovery-14.txt") << "no time line";
    std::ofstream(folder + "/recovery-14.qlm") << "x";
    // The description is well formed, with an empty path and the time 400, so only the name, which
    // has no plain number after the dash, rules this pair out.
    std::ofstream(folder + "/recovery-x15.txt") << "\n400\n";
    std::ofstream(folder + "/recovery-x15.qlm") << "x";

    const auto found = RecoveryCopy(folder, nullptr, 99).leftBehind(dead);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].orderPath, "/a/b.qlm");
    // An order that was never saved has no path and is still offered, with an empty one.
    EXPECT_EQ(found[1].orderPath, "");
    EXPECT_EQ(found[1].savedAt, 100);

    // Takes away only this object's own copy, so the untitled one remains.
    later.remove();
    EXPECT_FALSE(fs::exists(later.copyPath()));
    EXPECT_EQ(RecoveryCopy(folder, nullptr, 99).leftBehind(dead).size(), 1u);
}

TEST(RecoveryFolder, FollowsTheStateHome) {
    // A null state means the variable is unset, which differs from the empty string in the last
    // case; both fall back to the home folder.
    struct Case {
        const char* state;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/state", "/home/t", "/x/state/Kestrava"},
        {nullptr, "/home/t", "/home/t/.local/state/Kestrava"},
        {"relative/state", "/home/t", "/home/t/.local/state/Kestrava"}, // ignored
        {"", "/home/t", "/home/t/.local/state/Kestrava"},
    };
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // Copied at once, because setenv may overwrite the text getenv points to. After the loop
    // savedState serves only to tell whether the variable was set.
    const std::string keepState = savedState ? savedState : "";
    const std::string keepHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        if (c.state)
            ::setenv("XDG_STATE_HOME", c.state, 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        ::setenv("HOME", c.home, 1);
        // A failed EXPECT lets the loop go on to the lines that restore the environment, where a
        // failed ASSERT would return before them.
        EXPECT_EQ(RecoveryCopy::defaultFolder(), c.folder) << (c.state ? c.state : "(unset)");
    }
    if (savedState)
        ::setenv("XDG_STATE_HOME", keepState.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    ::setenv("HOME", keepHome.c_str(), 1);
}
