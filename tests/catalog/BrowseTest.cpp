#include "CatalogFileFixture.h"
#include "TestCatalog.h"
#include "catalog/BrowseModel.h"
#include "catalog/ExtrasFiles.h"
#include "catalog/testing/RecordingTextDevice.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "usage/UsageCounters.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kv::catalog {
namespace {

using testing::FixtureCatalog;

// The values index both the node descriptions and the built positions, so they must stay
// consecutive from 0 with NodeCount last.
enum Node { Root, Glassware, Models, Beakers, Flasks, Small, Hidden, NodeCount };

// The tests append the error type and a closing bracket, as in "2]", to get the whole message.
const char* kBroken = "Sorry, an internal error prevented the display of the requested catalog "
                      "entry. [Error type: ";

// Stores what the model reports, and answers the multiple-entries dialog at once so that no test
// has to wait for a user.
class RecordingActions : public BrowseActions {
public:
    std::vector<std::string> status;
    std::vector<itemdb::RecommendedMaterials> groups;
    std::vector<int> itemDialogs;
    std::vector<std::vector<std::string>> dialogTitles;
    // Index into the dialog's titles, counted from 0; while it is empty, the dialog is cancelled.
    std::optional<size_t> choose;
    int treeChanges = 0;
    void treeChanged() override { ++treeChanges; }
    void statusText(const std::string& t) override { status.push_back(t); }
    void orderRecommended(const itemdb::RecommendedMaterials& g) override { groups.push_back(g); }
    void openItemDialog(itemdb::ItemIndex i) override { itemDialogs.push_back(i); }
    // The titles are stored before the answer is given, so a cancelled dialog can be checked too.
    void chooseEntry(MultipleEntriesDialog& d) override {
        dialogTitles.push_back(d.titles());
        if (choose)
            d.activate(*choose);
        else
            d.cancel();
    }
};

// Takes the full seven-digit number. Link and line texts carry just the first five digits:
// "#12345" leads to the entry of 1234500.
ItemKey key(uint32_t n) {
    return CatalogTextFile::keyOf(n);
}

// SetUp fills in the items and the tree, the test may then alter c.nodes, and open() turns the
// result into a running model.
class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Later tests rely on this order: 1234500, 1234600 and 1234700 become items 0, 1 and 2.
        for (uint32_t n : {1234500u, 1234600u, 1234700u}) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = n;
            item.spec.price = 1250;
            items.items.push_back(item);
        }
        items.buildAndInstall();
        usage::setCurrentCounters(&counters);

        c.nodes.resize(NodeCount);
        c.nodes[Root] = {"Catalog", {Glassware, Models, Hidden}, {}, {}, {}};
        // Hidden is listed as a child of the root, but the tests expect no row for it and error
        // type 4 on going there. It differs from its siblings in having 0 as its third value,
        // where they leave it empty.
        c.nodes[Hidden] = {"Hidden", {}, 0, {}, {}};
        c.nodes[Glassware] = {"Glassware", {Beakers, Flasks}, {}, {}, {}};
        c.nodes[Models] = {"Models", {}, {}, {}, {}};
        c.nodes[Beakers] = {"Beakers", {Small}, {}, {}, {}};
        c.nodes[Flasks] = {"Flasks", {}, {}, {}, {}};
        c.nodes[Small] = {"Small beakers", {}, {}, {}, {}};
        c.nodes[Flasks].entry.extension = true;
        // Target 0 leads to Beakers, target 1 is present but undefined, and target 2 does not
        // exist. The link cases depend on these differences.
        c.nodes[Flasks].entry.targets = {Beakers, -1};
        c.nodes[Flasks].entry.body = "Flask text";
        c.numbered = {Beakers};
        c.names = {{"beakers", Beakers}};
        // One item with a single entry and one with three; 1234700 is left out on purpose, as an
        // item that exists but has no entry.
        c.items = {{key(1234500), {Flasks}}, {key(1234600), {Beakers, Flasks, Small}}};
    }

    // Builds the file from the current tree description. With available false, the model runs over
    // a file marked as not available, and its calls are expected to fail with a message.
    BrowseModel& open(bool available = true) {
        c.build();
        file = std::make_unique<CatalogTextFile>(c.textStream(), std::nullopt, available);
        model = std::make_unique<BrowseModel>(*file, host, actions);
        model->setScreen(&device, 610);
        model->start();
        // Drops whatever start() has said, so a test sees just the messages its own calls cause.
        ui.clear();
        return *model;
    }

    // SetUp does not fill in the positions, so this is for use after open().
    EntryPosition at(Node n) const { return c.positions[n]; }
    // Gives an empty string when no node is shown.
    std::string shown() const { return model->currentNode() ? model->currentNode()->title : ""; }

    kv::testing::TestCatalog items;
    usage::UsageCounters counters;
    FixtureCatalog c;
    platform::testing::ScopedFakeHost host;
    platform::testing::ScopedScriptedUi ui;
    testing::RecordingTextDevice device;
    RecordingActions actions;
    std::unique_ptr<CatalogTextFile> file;
    // Refers to *file, and is declared after it so that it is destroyed first at the end of a
    // test.
    std::unique_ptr<BrowseModel> model;
};

// After 60 pushes the ring of 50 holds 11 to 60. The newest is the current entry, which leaves 49
// steps back, from 59 down to 11.
TEST(BrowseHistoryTest, RingOfFiftyKeepsFortyNineStepsBack) {
    BrowseHistory h;
    EXPECT_FALSE(h.back());
    for (int i = 1; i <= 60; ++i)
        h.push(i);
    // Pushing the current entry again must add nothing; otherwise the first step back would give
    // 60 instead of 59.
    h.push(60);
    EXPECT_EQ(h.backCount(), 49);
    int steps = 0;
    while (auto p = h.back()) {
        ++steps;
        EXPECT_EQ(*p, 60 - steps);
    }
    EXPECT_EQ(steps, 49);
    EXPECT_EQ(h.forwardCount(), 49);
}

TEST_F(BrowseTest, BackAndForward) {
    BrowseModel& m = open(); // start shows Glassware
    m.back();
    m.forward();
    EXPECT_EQ(
        ui.texts(),
        (std::vector<std::string>{
            "Sorry, there are no (more) entries to which you can go \"back\".",
            "Sorry, you can only use the \"forward\" button after using the \"back\" button."}));
    m.goToEntry(at(Beakers), true);
    // Going to the entry already shown adds no step: the history is Glassware, Beakers, Flasks,
    // hence a back count of 2.
    m.goToEntry(at(Beakers), true);
    m.goToEntry(at(Flasks), true);
    EXPECT_EQ(m.history().backCount(), 2);
    m.back();
    m.back();
    EXPECT_EQ(shown(), "Glassware");
    m.forward();
    EXPECT_EQ(shown(), "Beakers");
    // Flasks still lies ahead at this point. Going to a new entry drops that forward part, so the
    // next forward() has nowhere to go.
    m.goToEntry(at(Models), true);
    ui.clear();
    m.forward();
    EXPECT_EQ(ui.lastText(),
              "Sorry, you can only use the \"forward\" button after using the \"back\" button.");
    EXPECT_EQ(shown(), "Models");
}

TEST_F(BrowseTest, GoToEntryExpandsAncestorsAndReportsErrors) {
    BrowseModel& m = open();
    // Row 0 is Glassware, since the root has no row. Collapsing it hides the way to Small beakers,
    // so goToEntry has to open it again.
    file->collapseNode(*file->nodeAtRow(0));
    EXPECT_TRUE(m.goToEntry(at(Small), true));
    EXPECT_EQ(shown(), "Small beakers");
    EXPECT_EQ(m.selectedRow(), 2);
    // Just the ancestors are expanded, not the node gone to.
    EXPECT_FALSE(m.currentNode()->expanded());
    EXPECT_TRUE(file->nodeAtRow(1)->expanded()); // Beakers
    // Glassware, Beakers, Small beakers, Flasks and Models; neither the root nor Hidden counts.
    EXPECT_EQ(file->root().visibleRows, 5);

    struct Case {
        EntryPosition p;
        int type;
        bool treeTold; // nodes may have been expanded on the way
    };
    // A content record is no node: its head 0 leads to position 0, which
    // names itself as parent, a loop. A hidden child is not in the tree.
    int32_t contentOfModels = file->readNode(at(Models), nullptr)->entryPosition;
    // The root is refused like a missing position, with type 2. For the hidden child the path is
    // followed first, so the tree may already have changed when type 4 is reported.
    for (Case k : {Case{-1, 2, false}, Case{at(Root), 2, false}, Case{contentOfModels, 1, false},
                   Case{at(Hidden), 4, true}}) {
        ui.clear();
        actions.treeChanges = 0;
        EXPECT_FALSE(m.goToEntry(k.p, true));
        EXPECT_EQ(ui.lastText(), kBroken + std::to_string(k.type) + "]") << k.p;
        // A failed move leaves the entry shown before it in place.
        EXPECT_EQ(shown(), "Small beakers");
        EXPECT_EQ(actions.treeChanges > 0, k.treeTold) << k.p;
    }
}

TEST_F(BrowseTest, LinkHoverAndClickTexts) {
    BrowseModel& m = open();
    m.goToEntry(at(Flasks), true);
    struct Case {
        std::string target;
        std::string hover;
        std::string click; // empty: navigates
        std::string goesTo;
    };
    // The first character picks the kind of link: ":" an index into the shown entry's own targets,
    // "*" an index into the file's numbered destinations, "#" a five-digit item number and "%" an
    // extras file. Hovering over "#12347" still says "Link to item", because the number is well
    // formed; the click is what reports that the item has no entry.
    const std::vector<Case> cases = {
        {":0", "Beakers", "", "Beakers"},
        {":1a", "Broken link - invalid argument",
         "Sorry, that link is broken. It contains an invalid argument.", ""},
        {":", "Broken link - invalid argument",
         "Sorry, that link is broken. It contains an invalid argument.", ""},
        {":1", "Broken link - target undefined", "Sorry, the target of this link is not defined.",
         ""},
        // Digits only, however many: leading zeros still name target 0, and a
        // number past every target is a missing target, not a bad argument.
        {":0000000000", "Beakers", "", "Beakers"},
        {":99999999999", "Broken link - target undefined",
         "Sorry, the target of this link is not defined.", ""},
        {"*00000000000", "Beakers", "", "Beakers"},
        {"*99999999999", "Broken link - invalid destination",
         "Sorry, this link has an invalid destination.", ""},
        {"*0", "Beakers", "", "Beakers"},
        {"*1", "Broken link - target undefined", "Sorry, the target of this link is not defined.",
         ""},
        {"*2", "Broken link - invalid destination", "Sorry, this link has an invalid destination.",
         ""},
        {"?3", "Broken link - bad target type",
         "Sorry, that link is broken. It contains an invalid target type.", ""},
        {"#12345", "Link to item", "", "Flasks"},
        {"#123", "Invalid item number",
         "Sorry, that link is broken. It contains an invalid item number.", ""},
        {"#12347", "Link to item",
         "Sorry, the item to which the link points is not in the catalog tree. It is most likely "
         "an item which we no longer sell. Contact customer service for more information.",
         ""},
        {"%guide.pdf", "Link to file: guide.pdf", "", ""},
    };
    for (const Case& k : cases) {
        // The case before may have moved elsewhere, and ":" targets belong to the entry shown, so
        // each case starts from Flasks again.
        m.goToEntry(at(Flasks), true);
        ui.clear();
        EXPECT_EQ(m.linkHoverText(k.target), k.hover) << k.target;
        m.followLink(k.target);
        // The messages were cleared above, so an empty text here means that the click reported
        // nothing.
        EXPECT_EQ(ui.lastText(), k.click) << k.target;
        if (!k.goesTo.empty()) {
            EXPECT_EQ(shown(), k.goesTo) << k.target;
        }
    }
}

TEST_F(BrowseTest, ExtrasFilesAreTriedInTurnAndNamesStayInside) {
    // A program folder named pc_files also brings in the folders beside it: with this value
    // /media/cd/Extras and /media/cd/share/kestrava/Extras are tried too. The configured folder
    // comes last and is used as it stands, without "Extras" added.
    host.folder = "/media/cd/pc_files/";
    host.ini["KVR01/InstallMediaExtras"] = "/mnt/extras/";
    // Makes each attempt fail, so the whole list of places is gone through; the code also selects
    // the reason given in the message.
    host.openResult = 31;
    EXPECT_FALSE(openExtrasFile(host, "guide.pdf"));
    EXPECT_EQ(host.opened,
              (std::vector<std::string>{"/media/cd/pc_files/Extras/guide.pdf",
                                        "/media/cd/Extras/guide.pdf",
                                        "/media/cd/share/kestrava/Extras/guide.pdf",
                                        "/mnt/extras/guide.pdf"}));
    EXPECT_EQ(ui.lastText(), "Sorry, Kestrava encountered the error:\n\n\tNo association defined "
                             "for this file type\n\nwhen trying to link to the external data "
                             "file:\n\n\t\"guide.pdf\"");

    host.opened.clear();
    for (std::string bad : {"../secret", "a\\b.pdf", "..", "/etc/passwd", "docs/../../x",
                            "docs//guide.pdf", "./guide.pdf", "docs/"}) {
        EXPECT_FALSE(openExtrasFile(host, bad));
        EXPECT_NE(ui.lastText().find("\tFile not found\n"), std::string::npos) << bad;
    }
    // Names that climb out, are absolute, or contain a backslash or an empty or "." step are
    // refused before the host is asked to open anything.
    EXPECT_TRUE(host.opened.empty());

    host.openResult = 0;
    host.folder = "/opt/kestrava/";
    ui.clear();
    EXPECT_TRUE(openExtrasFile(host, "guide.pdf"));
    EXPECT_EQ(host.opened.back(), "/opt/kestrava/Extras/guide.pdf");
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_EQ(openErrorText(77), "Unknown error code: 77");
}

// Sub-folders of the Extras folder are reachable; nothing that resolves
// outside it is, whichever way the name or a symbolic link leads there.
TEST_F(BrowseTest, ExtrasNamesResolveInsideTheirFolderOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kv-extras-" + std::to_string(::getpid()));
    // A run that was cut short may have left a folder of the same name behind.
    fs::remove_all(root);
    fs::create_directories(root / "prog/Extras/docs");
    fs::create_directories(root / "outside");
    for (const char* f : {"prog/Extras/guide.pdf", "prog/Extras/docs/guide.pdf", "outside/secret"})
        std::ofstream(root / f) << "x";
    // Two links lead outside, one through a folder and one straight to a file, while near.pdf
    // points to a file within Extras and must still open.
    fs::create_directory_symlink(root / "outside", root / "prog/Extras/away");
    fs::create_symlink(root / "outside/secret", root / "prog/Extras/secret.pdf");
    fs::create_symlink(root / "prog/Extras/docs/guide.pdf", root / "prog/Extras/near.pdf");
    host.folder = (root / "prog").string() + "/";
    const std::string extras = host.folder + "Extras/";

    // "docs/../guide.pdf" would end up inside the folder, yet it is refused for its ".." step
    // alone.
    const struct {
        const char* name;
        bool opened;
    } cases[] = {
        {"guide.pdf", true},          {"docs/guide.pdf", true},     {"near.pdf", true},
        {"docs/../guide.pdf", false}, {"../outside/secret", false}, {"away/secret", false},
        {"secret.pdf", false},
    };
    for (const auto& c : cases) {
        host.opened.clear();
        openExtrasFile(host, c.name);
        // Only the program's Extras folder is made here; the installed data
        // folder beside it (share/kestrava) is tried too, and holds nothing.
        std::vector<std::string> tried;
        for (const std::string& path : host.opened)
            if (path.starts_with(extras))
                tried.push_back(path);
        // The host gets the name as it was asked for: near.pdf is opened under that name, not
        // under the file it points to.
        const std::vector<std::string> expected =
            c.opened ? std::vector<std::string>{extras + c.name} : std::vector<std::string>{};
        EXPECT_EQ(tried, expected) << c.name;
    }
    // The checks above are EXPECTs, which do not leave the test on a failure, so this cleanup is
    // still reached.
    fs::remove_all(root);
}

TEST_F(BrowseTest, ItemEntriesOneManyNoneAndNoCatalog) {
    BrowseModel& m = open();
    EXPECT_TRUE(m.goToItemEntry(key(1234500)));
    EXPECT_EQ(shown(), "Flasks");
    EXPECT_TRUE(actions.dialogTitles.empty());

    // No choice is set yet, so the dialog is cancelled and the call reports false.
    EXPECT_FALSE(m.goToItemEntry(key(1234600)));
    ASSERT_EQ(actions.dialogTitles.size(), 1u);
    EXPECT_EQ(actions.dialogTitles[0],
              (std::vector<std::string>{"Beakers", "Flasks", "Small beakers"}));
    // Index 2 is the third title, "Small beakers".
    actions.choose = 2;
    EXPECT_TRUE(m.goToItemEntry(key(1234600)));
    EXPECT_EQ(shown(), "Small beakers");

    // This number is in the item tables but in no entry of the tree.
    EXPECT_FALSE(m.goToItemEntry(key(1234700)));
    EXPECT_EQ(ui.lastText(), "Sorry, that item can not be found in the on-line catalog. Please "
                             "contact customer service for more information.");

    EXPECT_TRUE(m.goToNamedTarget("beakers"));
    // Names are matched with their case; an empty name finds nothing.
    EXPECT_FALSE(m.goToNamedTarget("Beakers"));
    EXPECT_FALSE(m.goToNamedTarget(""));

    // Two calls fail on the unavailable file, but the message is expected once, not once for each
    // call.
    BrowseModel& none = open(false);
    EXPECT_FALSE(none.goToItemEntry(key(1234500)));
    EXPECT_FALSE(none.goToBookmark(at(Flasks)));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Sorry, no functions of the Browse window are available because the "
                              "file KVR01TXT.DAT, which is required to display the catalog, could "
                              "not be found."});
}

// Without a selection, display() complains and keeps the dialog open. After select(1), chosen()
// gives the position stored for that title, 20, and not its index.
TEST(MultipleEntriesDialogTest, DisplayNeedsASelection) {
    platform::testing::ScopedScriptedUi ui;
    MultipleEntriesDialog d({10, 20}, {"A", "B"});
    d.display();
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(ui.lastText(), "You must select an entry before clicking \"Display\"");
    d.select(1);
    d.display();
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(d.chosen(), 20);
}

TEST_F(BrowseTest, TreeRowsAndClicks) {
    BrowseModel& m = open();
    m.goToEntry(at(Small), true);
    // Rows: Glassware, Beakers, Small beakers, Flasks, Models.
    auto small = m.treeRow(2);
    EXPECT_EQ(small.title, "Small beakers");
    // Each level is indented by 13: at depth 2 the title starts at 26 + 36 = 62 and the row's own
    // tree image at 26 + 20 = 46.
    EXPECT_EQ(small.titleX, 13 * 2 + 36);
    // From the row's own column outwards, x is 46, 33 and 20. Image 6 fills the columns of Beakers
    // and Glassware, which both have a sibling further down; image 5 marks the last shown child,
    // as it does for Models below.
    EXPECT_EQ(small.images, (std::vector<BrowseModel::TreeRowImage>{
                                {7, 4}, {5, 13 * 2 + 20}, {6, 20 + 13}, {6, 20}}));
    auto models = m.treeRow(4);
    EXPECT_EQ(models.images, (std::vector<BrowseModel::TreeRowImage>{{5, 20}}));
    EXPECT_EQ(m.treeRow(0).images[0].image, 2);
    // There are just five rows, so row 9 gives the placeholder title instead of failing.
    EXPECT_EQ(m.treeRow(9).title, "???internal error???");

    // A click in the expander of an expanded node collapses it and shows it.
    m.clickRow(1, 13 + 20);
    EXPECT_EQ(shown(), "Beakers");
    EXPECT_EQ(m.treeRow(1).images[1].image, 0);
    EXPECT_EQ(file->root().visibleRows, 4);
    // At depth 1 the expander starts at x = 33, and x = 47 still hits it, so this second click
    // opens the node again and the rows go from 4 back to 5.
    m.clickRow(1, 13 + 20 + 14);
    EXPECT_EQ(file->root().visibleRows, 5);
    m.clickRow(3, 100); // Flasks: title area, no expanding
    EXPECT_EQ(shown(), "Flasks");
    // Clicks on the expander and on the title count alike.
    EXPECT_EQ(counters.words[usage::word::TreeRowClick], 3u);
    EXPECT_EQ(m.rowHoverText(3), "Flasks");
}

TEST_F(BrowseTest, ItemLineAndGroupClicks) {
    // For a recommended line the number is the quantity; for a heading it holds flags, where bit
    // 30 marks a group to be acquired locally. A group runs from its heading to the first line
    // that is not a recommended one, so "12345 After" closes "Kit".
    c.nodes[Models].entry.itemLines = {
        {EntryItemLine::Ordinary, 0, "12345 Beaker"},
        {EntryItemLine::Ordinary, 0, "local Sand"},
        {EntryItemLine::Ordinary, 0, "note Read this"},
        {EntryItemLine::Ordinary, 0, "99x Broken"},
        {EntryItemLine::GroupHeading, int32_t(1u << 31), "Kit"},
        {EntryItemLine::Recommended, 4, "12346 Flask"},
        {EntryItemLine::Recommended, 2, "local Water"},
        {EntryItemLine::Recommended, 3, "12347 Tube"},
        {EntryItemLine::Ordinary, 0, "12345 After"},
        {EntryItemLine::GroupHeading, 1 << 30, "Local kit"},
        {EntryItemLine::GroupHeading, 0, "Empty kit"},
    };
    BrowseModel& m = open();
    m.goToEntry(at(Models), true);
    std::vector<LayoutElement*> lines;
    for (auto& e : m.layout().elements())
        if (e->kind == ElementKind::Item)
            lines.push_back(e.get());
    // The indexes below go up to 10 and match the order of the item lines above, so a missing line
    // has to stop the test here.
    ASSERT_EQ(lines.size(), 11u);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Order this item", ""},
        {"Local item: not orderable",
         "This item must be acquired locally. It is not available from Calvex."},
        {"Informational note: not orderable",
         "This is not an item you can order, but rather a note giving you further information."},
        {"Invalid item: Contact customer service",
         "Sorry, you cannot add this item to your order due to an internal problem in Kestrava. "
         "Please contact customer service to order this item."},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        ui.clear();
        EXPECT_EQ(m.hoverText(*lines[i], {20, 5}), expected[i].first);
        m.click(*lines[i], {20, 5});
        EXPECT_EQ(ui.lastText(), expected[i].second);
    }
    // Of the four clicks just the first opens a dialog, for item 0; the other three end in a
    // message.
    EXPECT_EQ(actions.itemDialogs, std::vector<int>{0});
    // The refused clicks are counted as well.
    EXPECT_EQ(counters.words[usage::word::EntryItemLineClick], 4u);
    const Rect& r = lines[0]->rect;
    // Near the lower right corner the line offers something else than ordering, which is why the
    // loop above points at {20, 5}.
    EXPECT_EQ(m.hoverText(*lines[0], {r.width() - 20, r.height() - 10}),
              "Search for items that are often ordered with this item.");

    EXPECT_EQ(m.hoverText(*lines[4], {}), "Order all the items in the group below");
    m.click(*lines[4], {});
    ASSERT_EQ(actions.groups.size(), 1u);
    const auto& g = actions.groups[0];
    // "local Water" is left out of the order, leaving 12346 as item 1 with quantity 4 and 12347 as
    // item 2.
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(g.items[0].item, 1);
    EXPECT_EQ(g.items[0].quantity, 4);
    EXPECT_EQ(g.items[1].item, 2);
    EXPECT_TRUE(g.consumable);
    EXPECT_FALSE(g.genericWording);

    m.click(*lines[9], {});
    EXPECT_EQ(ui.lastText(), "The items in this group must be acquired locally. They are not "
                             "available from Calvex");
    m.click(*lines[10], {});
    // Compares just the start of the message: rfind with position 0 can match nowhere else.
    EXPECT_EQ(ui.lastText().rfind("Sorry, there are no items within this group", 0), 0u);
}

TEST_F(BrowseTest, ChildLinksAndHotspots) {
    c.nodes[Flasks].entry.hotspots = {{0, 0, 10, 10, 0}, {0, 0, 10, 10, 1}};
    BrowseModel& m = open();
    m.goToEntry(at(Beakers), true);
    // With Beakers collapsed its child has no row, so following the link must expand Beakers again
    // before row 2 can be selected.
    file->collapseNode(*m.currentNode());
    m.relayout();
    LayoutElement* link = nullptr;
    for (auto& e : m.layout().elements())
        if (e->kind == ElementKind::Link)
            link = e.get();
    ASSERT_TRUE(link);
    EXPECT_EQ(m.hoverText(*link, {}), "Small beakers");
    m.click(*link, {});
    EXPECT_EQ(shown(), "Small beakers");
    EXPECT_EQ(m.selectedRow(), 2);

    // Built by hand, because hovering and clicking need no more than the kind and the target
    // position.
    LayoutElement thumb;
    thumb.kind = ElementKind::Thmb;
    thumb.target = at(Models);
    EXPECT_EQ(m.hoverText(thumb, {}), "Models");
    m.click(thumb, {});
    EXPECT_EQ(shown(), "Models");
    thumb.target = -1;
    EXPECT_EQ(m.hoverText(thumb, {}), "Broken link - target undefined");

    LayoutElement tag;
    tag.kind = ElementKind::Bkmk;
    struct Zone {
        Point at;
        const char* text;
    };
    // The points test the edges of the areas: x = 36 still deletes while x = 37 edits, and {15,
    // 17} still means next while {10, 18} already edits.
    for (Zone z : {Zone{{4, 4}, "Go to previous bookmark in this set, if any"},
                   Zone{{15, 17}, "Go to next bookmark in this set, if any"},
                   Zone{{36, 10}, "Delete this bookmark"}, Zone{{37, 10}, "Edit this bookmark"},
                   Zone{{10, 18}, "Edit this bookmark"}})
        EXPECT_EQ(m.hoverText(tag, z.at), z.text);
}

} // namespace
} // namespace kv::catalog

namespace kv::catalog {
namespace {

TEST_F(BrowseTest, ScrollingStaysWithinTheLayout) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line\n";
    c.nodes[Models].entry.body = text;
    BrowseModel& m = open();
    m.goToEntry(at(Models), true);
    m.setClientHeight(300);
    const int32_t max = m.layout().height() - 300;
    ASSERT_GT(max, 300);
    m.scrollLines(2);
    // A line step is 20, so two lines give 40.
    EXPECT_EQ(m.scrollPosition(), 40);
    m.scrollPages(1);
    // A page step is the client height less one line step, 300 - 20 = 280, so a line stays in view
    // from one page to the next.
    EXPECT_EQ(m.scrollPosition(), 40 + 280);
    m.scrollEnd();
    EXPECT_EQ(m.scrollPosition(), max);
    m.scrollLines(3);
    EXPECT_EQ(m.scrollPosition(), max);
    // The scroll position is added to y, and the left margin of 5 is taken off x.
    EXPECT_EQ(m.toLayoutPoint({5, 0}), (Point{0, max}));
    m.scrollPages(-100);
    EXPECT_EQ(m.scrollPosition(), 0);
    // Scrolls away from the top first; otherwise the return to 0 would prove nothing.
    m.scrollTo(50);
    m.goToEntry(at(Flasks), true); // a new entry starts at the top
    EXPECT_EQ(m.scrollPosition(), 0);
}

} // namespace
} // namespace kv::catalog

#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::catalog {
namespace {

TEST_F(BrowseTest, ItemLinesShowAndRefreshTheCurrentOrder) {
    c.nodes[Models].entry.itemLines = {{EntryItemLine::Ordinary, 0, "12345 Beaker"}};
    orders::Order order(3);
    // The quantity has four digits so that the thousands separator shows in "1,234 on order".
    ASSERT_TRUE(order.addLine(1234500, 1234, 1250, 0, "", 0));
    orders::setCurrentOrder(&order);
    BrowseModel& m = open();
    m.goToEntry(at(Models), true);
    std::vector<Rect> repainted;
    m.paint({0, 0, 600, 2000});
    bool shown = false;
    for (const auto& call : device.callsOf("text"))
        shown = shown || call.text == "1,234 on order";
    EXPECT_TRUE(shown);

    // Set after the first painting, so that just the repaints asked for by orderChanged are
    // recorded.
    m.layout().setRepaint([&](const Rect& r) { repainted.push_back(r); });
    m.orderChanged(false);
    // The quantity is still the one painted, so nothing needs drawing again; once it changes, one
    // rectangle is asked for.
    EXPECT_TRUE(repainted.empty());
    order.setQuantity(0, 5);
    m.orderChanged(false);
    EXPECT_EQ(repainted.size(), 1u);
    // The global setting points at a local order, so it must be cleared before that order goes out
    // of scope.
    orders::setCurrentOrder(nullptr);
}

} // namespace
} // namespace kv::catalog
