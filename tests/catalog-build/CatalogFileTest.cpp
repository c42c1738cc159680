/*
 * Compiles small tree sources into the catalog's binary files and reads the result back to compare
 * it with what the source says. Tests call compile(), which writes a scratch folder, runs
 * compileCatalogFiles and hands back the files or an error. Reader takes the bytes, finds the
 * trailer and from there follows positions to nodes, content records and indexes; it keeps one
 * stream cursor, so its reading methods seek first. Pictures go through inspectJpeg for their
 * headers and decodeJpeg for a full decode. Later tests compile whole source catalogs and long
 * families of items.
 */
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"
#include "catalogfile/CatalogFiles.h"
#include "catalogfile/TreeMarkup.h"
#include "generator/CatalogGenerator.h"
#include "itemdb/ItemNumbers.h"

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <map>
#include <set>

namespace fs = std::filesystem;
using kv::build::CatalogFiles;
using kv::build::GeneratedItem;
using kv::catalog::CatalogStream;

namespace {

// ---- A small independent reader of the produced files ----------------------

struct Ref {
    std::string title;
    // Kept positive here; in the file a negative position is the sign that a mask follows.
    int32_t position = -1;
    // Optional because a mask of 0 is stored and differs from having none, as for the Hidden entry
    // of kTree.
    std::optional<int32_t> mask;
};

struct Node {
    int32_t parent = 0;
    std::string title;
    int32_t content = 0;
    std::optional<int32_t> reserved;
    std::vector<Ref> refs;
};

// In the tests below kind 0 is a plain item line, kind 1 a group heading whose value holds its
// flags, and kind 2 a need line whose value is the quantity, as the 4 in "need: 4".
struct Line {
    uint8_t kind = 0;
    int32_t value = 0;
    std::string text;
};

// The members stand in the order the file stores them, which the braced read in content() relies
// on. target is an index into Entry::targets, not a position.
struct Hotspot {
    int16_t l, t, r, b, target;
};

struct Entry {
    int32_t head = 0;
    int16_t picture = 0;
    std::vector<int16_t> icons;
    std::vector<Line> lines;
    std::string body;
    bool extension = false;
    std::vector<int32_t> targets;
    std::vector<Hotspot> hotspots;
    std::string extra;
};

// The methods share the cursor of s and seek before they read, so they can be called in any
// sequence. Their results are copies, so a node or entry outlives later calls.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : s(CatalogStream::fromBytes(bytes)) {
        auto t = kv::catalog::readTrailer(s);
        EXPECT_TRUE(t.has_value());
        if (t)
            trailer = *t;
    }

    Node node(int32_t pos) {
        Node n;
        s.seek(pos);
        n.parent = s.i32();
        n.title = s.string();
        n.content = s.i32();
        uint16_t count = s.u16();
        // One bit of the child count is a flag saying that an extra int32 stands between the count
        // and the first reference. It has to be read here, and the flag masked out of the loop
        // bound, or what follows is read out of step.
        if (count & kv::catalog::kChildCountReservedFlag)
            n.reserved = s.i32();
        for (int i = 0; i < (count & kv::catalog::kChildCountMask); ++i) {
            Ref r;
            r.title = s.string();
            // The sign is a flag: -500 means position 500 with a mask in the next int32, while 500
            // means no mask, and the next title follows at once.
            int32_t v = s.i32();
            r.position = v < 0 ? -v : v;
            if (v < 0)
                r.mask = s.i32();
            n.refs.push_back(r);
        }
        EXPECT_TRUE(s.ok()) << pos;
        return n;
    }

    // Reads the content record at pos, with its extension block.
    Entry content(int32_t pos) {
        Entry e;
        s.seek(pos);
        e.head = s.i32();
        for (int i = s.count16(); i > 0; --i)
            e.icons.push_back(s.i16());
        for (int i = s.count16(); i > 0; --i) {
            Line l;
            l.kind = s.byte();
            // Kind 0 stores no value, so reading one would swallow the start of the text.
            if (l.kind != 0)
                l.value = s.i32();
            l.text = s.string();
            e.lines.push_back(l);
        }
        e.body = s.string();
        e.picture = static_cast<int16_t>(e.head & 0xFFFF);
        // A head of -5000 sends the reader to position 5000, where the block opens with the
        // picture number that the head then has no room for; targets, hotspots and the second text
        // follow in this order. A head of -1 has no block and gives picture -1.
        if (e.head < -1) {
            e.extension = true;
            s.seek(-e.head);
            e.picture = static_cast<int16_t>(s.i32() & 0xFFFF);
            for (int i = s.count16(); i > 0; --i)
                e.targets.push_back(s.i32());
            for (int i = s.count16(); i > 0; --i) {
                // Braces fix the evaluation order from left to right, so the five reads land in l,
                // t, r, b and target. As arguments of a parenthesised call their order would not
                // be fixed.
                Hotspot h{s.i16(), s.i16(), s.i16(), s.i16(), s.i16()};
                e.hotspots.push_back(h);
            }
            e.extra = s.string();
        }
        EXPECT_TRUE(s.ok()) << pos;
        return e;
    }

    // The index starts with a count and that many numbered positions, which skip() passes over;
    // then come the number of buckets and one chain head per bucket. A record holds target, next
    // record and name. The hash modulo the bucket count selects the chain, and the walk compares
    // names until one matches or the next record is -1.
    int32_t findTarget(const std::string& name) {
        s.seek(trailer.targetIndex);
        int32_t n = s.i32();
        s.skip(static_cast<uint32_t>(4 * n));
        uint32_t buckets = static_cast<uint32_t>(s.i32());
        uint32_t bucket = kv::catalog::targetNameHash(name) % buckets;
        s.skip(4 * bucket);
        int32_t record = s.i32();
        while (record != -1 && s.ok()) {
            s.seek(record);
            int32_t target = s.i32();
            int32_t next = s.i32();
            if (s.string() == name)
                return target;
            record = next;
        }
        return -1;
    }

    // Slot k holds the position of the entry numbered k, or -1 when no entry has that number.
    // kTree uses the numbers 0 and 3, which gives four slots with -1 in the middle two.
    std::vector<int32_t> numbered() {
        s.seek(trailer.targetIndex);
        std::vector<int32_t> out(static_cast<size_t>(s.i32()));
        for (auto& p : out)
            p = s.i32();
        return out;
    }

    // Item number -> entry positions, checking the records are sorted.
    std::map<uint32_t, std::vector<int32_t>> itemIndex() {
        std::map<uint32_t, std::vector<int32_t>> out;
        s.seek(trailer.itemEntryIndex);
        int32_t r = s.i32();
        uint32_t last = 0;
        for (int32_t i = 0; i < r; ++i) {
            // Records are 7 bytes, a 3-byte key and a 4-byte position, after a 4-byte count, so
            // record 2 starts 18 bytes into the index. The seek is needed on each round because
            // reading the list moves the cursor away.
            s.seek(trailer.itemEntryIndex + 4 + 7 * i);
            // The key is stored high byte first: item 1010000 is the bytes 0F 69 50.
            uint32_t key = static_cast<uint32_t>(s.byte()) << 16;
            key |= static_cast<uint32_t>(s.byte()) << 8;
            key |= s.byte();
            // Strictly greater rules out a repeated key as well as a wrong order; the first record
            // has nothing to be compared with.
            EXPECT_TRUE(i == 0 || key > last) << "records out of order at " << i;
            last = key;
            s.seek(s.i32());
            auto& list = out[key];
            for (int32_t n = s.i32(); n > 0; --n)
                list.push_back(s.i32());
        }
        EXPECT_TRUE(s.ok());
        return out;
    }

    // Offsets count from the start of the images file, not of the text file that holds this index.
    std::vector<std::pair<int32_t, int32_t>> pictures() {
        s.seek(trailer.pictureIndex);
        std::vector<std::pair<int32_t, int32_t>> out(s.u16());
        for (auto& [offset, length] : out) {
            offset = s.i32();
            length = s.i32();
        }
        return out;
    }

    // Every entry position in preorder.
    void walk(int32_t pos, std::vector<int32_t>& out) {
        out.push_back(pos);
        // The loop keeps the returned Node alive through its member, so the recursive calls may
        // move the cursor without disturbing it. A reference leading back to an ancestor would
        // recurse without end.
        for (const auto& r : node(pos).refs)
            walk(r.position, out);
    }

    CatalogStream s;
    kv::catalog::CatalogTrailer trailer;
};

// The JPEG comment texts and the frame size of a stream.
struct JpegInfo {
    bool soi = false;
    int width = 0, height = 0;
    std::vector<std::string> comments;
};

// Walks the marker segments without decoding. A segment is FF, a marker byte and a big-endian
// length that counts its own two bytes but not the marker, so a length of 16 puts the next marker
// 18 bytes on.
JpegInfo inspectJpeg(const std::vector<uint8_t>& j) {
    JpegInfo info;
    info.soi = j.size() > 4 && j[0] == 0xFF && j[1] == 0xD8;
    size_t p = 2;
    while (info.soi && p + 4 <= j.size() && j[p] == 0xFF) {
        uint8_t marker = j[p + 1];
        size_t len = static_cast<size_t>(j[p + 2] << 8 | j[p + 3]);
        if (marker == 0xFE)
            info.comments.emplace_back(reinterpret_cast<const char*>(&j[p + 4]), len - 2);
        // C0 and C2 are the baseline and progressive frame headers. After the length comes one
        // byte of sample precision, then the height before the width.
        if (marker == 0xC0 || marker == 0xC2) {
            info.height = j[p + 5] << 8 | j[p + 6];
            info.width = j[p + 7] << 8 | j[p + 8];
        }
        // After the start of scan comes compressed data without segment lengths, so the walk can't
        // go on.
        if (marker == 0xDA)
            break;
        p += 2 + len;
    }
    return info;
}

// Decodes a whole stream; the decoded size, or nothing when the decoder fails.
struct DecodeError {
    // Has to stay the first member: libjpeg hands back a pointer to mgr, and the error handler
    // casts it to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

std::optional<std::pair<int, int>> decodeJpeg(const std::vector<uint8_t>& j) {
    jpeg_decompress_struct cinfo{};
    DecodeError err{};
    std::vector<uint8_t> row; // made before setjmp, so a jump back leaves nothing behind
    cinfo.err = jpeg_std_error(&err.mgr);
    // The handler libjpeg installs by default ends the process; this one jumps back into
    // decodeJpeg instead. It has to be set after jpeg_std_error, which fills in the defaults.
    err.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<DecodeError*>(c->err)->jump, 1);
    };
    // setjmp returns 0 when called directly and 1 when a failing libjpeg call jumps back here; the
    // decoder's memory is then freed before giving up.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, j.data(), static_cast<unsigned long>(j.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets the default output format, so the choice of RGB has to come after it
    // and before the start. It gives three bytes a pixel, on which the size of the row buffer
    // rests.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    row.resize(cinfo.output_width * 3u);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
    }
    std::pair<int, int> size{static_cast<int>(cinfo.output_width),
                             static_cast<int>(cinfo.output_height)};
    // libjpeg reports damaged data, such as a stream that ends too soon, as a warning and carries
    // on. Counting warnings makes such a picture fail although its size is right.
    const bool clean = err.mgr.num_warnings == 0;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (!clean)
        return std::nullopt;
    return size;
}

std::vector<uint8_t> pictureBytes(const CatalogFiles& files, std::pair<int32_t, int32_t> where) {
    auto s = CatalogStream::fromBytes(files.images);
    s.seek(where.first);
    return s.block(static_cast<size_t>(where.second));
}

// ---- Fixtures ---------------------------------------------------------------

GeneratedItem item(kv::itemdb::ItemNumber number, std::string family, std::vector<std::string> path,
                   bool inTree = true) {
    GeneratedItem i;
    i.number = number;
    i.family = std::move(family);
    i.path = std::move(path);
    i.description = "Item " + std::to_string(number) + "\nSecond line";
    i.inCatalogTree = inTree;
    return i;
}

// Seven items, six of them in the tree: 1010200 is kept out. Two families share the Beakers path,
// so each needs an entry of its own below it, while Flasks and Amphibians have one family each.
// The griffin descriptions differ only in size, which makes "Beaker, Griffin" their shared title.
std::vector<GeneratedItem> smallItems() {
    const std::vector<std::string> beakers = {"Laboratory Equipment", "Glassware", "Beakers"};
    const std::vector<std::string> flasks = {"Laboratory Equipment", "Glassware", "Flasks"};
    const std::vector<std::string> frogs = {"Living Material", "Amphibians"};
    auto griffin = [&](kv::itemdb::ItemNumber n, const char* size) {
        auto i = item(n, "beaker-griffin", beakers);
        i.description = std::string("Beaker, Griffin, ") + size + "\nBorosilicate";
        return i;
    };
    return {
        griffin(1010000, "50 mL"),
        griffin(1010100, "100 mL"),
        item(1010200, "beaker-griffin", beakers, false),
        item(1011000, "beaker-tall", beakers),
        item(1020000, "flask-erlenmeyer", flasks),
        item(1020100, "flask-erlenmeyer", flasks),
        item(5000000, "frog-live", frogs),
    };
}

// A tree source folder written for one test.
class SourceDir {
public:
    // The builtin subfolder is the source of a second, separate table that ends up in
    // CatalogFiles::builtIn. Writing it here gives each test's folder one without the tests
    // repeating it.
    SourceDir() {
        static int n = 0;
        m_dir = fs::temp_directory_path() /
                ("kv-catalogfile-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(m_dir / "builtin");
        write("builtin/b.tree", "root: Missing\n= Catalog missing\n> The file is missing.\n");
    }
    ~SourceDir() { fs::remove_all(m_dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    const fs::path& path() const { return m_dir; }

private:
    fs::path m_dir;
};

// Full Line has a family subtree, a masked child and three kinds of link; New Products has the
// hand-made picture, hotspots and item lines; Living takes the families left over. Item 1010000 is
// written 10100-00 here, and "#2" after a path or family picks its second item, 10101-00. Moving
// entries changes results, as the tests expect fixed picture numbers and list indexes.
const char* kTree = R"(root: Test Catalog
stamp: 4242
= Full Line
name: sect_main
number: 0
reserved: 77
families: Laboratory Equipment
> Body {5}bold{0} [[:@sect_new|new|22]] and [[*@sect_new|again]] and [[#<Laboratory Equipment/Glassware#2>|a flask]]
== Hidden
mask: 0
> Never shown.
= New Products
name: sect_new
number: 3
icons: 15 7
picture: beaker 120x90 5
caption: 60 80 Griffin beaker
hotspot: 10 10 60 60 sect_main
hotspot: 60 10 110 60 -
need: 4 <family:beaker-griffin#2> Griffin beaker, 250 mL
group: consumable Consumables
item: 10100-00
item: local Meter stick from a hardware store
item: note Prices include shipping
> Text beside the picture.
+ Extra {19}text{0}.
= Living
families: *
)";

struct Compiled {
    CatalogFiles files;
    std::optional<kv::build::BuildError> error;
};

// The scratch folder is gone when this returns, while the produced files are held in memory. A
// path inside an error is thus good for comparing its file name, not for opening.
Compiled compile(const std::string& tree, const std::vector<GeneratedItem>& items) {
    SourceDir dir;
    dir.write("a.tree", tree);
    Compiled c;
    c.error = kv::build::compileCatalogFiles(dir.path(), items, c.files);
    return c;
}

} // namespace

TEST(CatalogFile, TreeNodesAndTrailer) {
    auto c = compile(kTree, smallItems());
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    EXPECT_EQ(r.trailer.stamp, 4242);
    EXPECT_EQ(c.files.stamp, 4242);

    Node root = r.node(r.trailer.root);
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(root.title, "Test Catalog");
    ASSERT_EQ(root.refs.size(), 3u);
    EXPECT_EQ(root.refs[0].title, "Full Line");
    EXPECT_EQ(root.refs[1].title, "New Products");
    EXPECT_FALSE(root.refs[0].mask);

    Node full = r.node(root.refs[0].position);
    EXPECT_EQ(full.parent, r.trailer.root);
    EXPECT_EQ(full.reserved, 77);
    // Hand-written child first, then the sub-tree mirroring the family paths.
    ASSERT_EQ(full.refs.size(), 2u);
    EXPECT_EQ(full.refs[0].title, "Hidden");
    EXPECT_EQ(full.refs[0].mask, 0);
    EXPECT_EQ(full.refs[1].title, "Glassware");
    Node glassware = r.node(full.refs[1].position);
    ASSERT_EQ(glassware.refs.size(), 2u);
    EXPECT_EQ(glassware.refs[0].title, "Beakers");
    EXPECT_EQ(glassware.refs[1].title, "Flasks");
    // The "*" placement takes what no other directive placed, with its whole path.
    Node living = r.node(root.refs[2].position);
    ASSERT_EQ(living.refs.size(), 1u);
    EXPECT_EQ(living.refs[0].title, "Living Material");

    // A reference's title is the child's own title; titles sit 4 bytes in.
    std::vector<int32_t> all;
    r.walk(r.trailer.root, all);
    // Both counts include the root. Here they come to 12: the root, its three children, Hidden,
    // five generated entries under Full Line and two under Living.
    EXPECT_EQ(all.size(), c.files.entryCount);
    for (int32_t pos : all) {
        Node n = r.node(pos);
        for (const auto& ref : n.refs) {
            EXPECT_EQ(r.node(ref.position).title, ref.title);
            EXPECT_EQ(r.node(ref.position).parent, pos);
        }
        r.s.seek(pos + kv::catalog::kNodeTitleOffset);
        EXPECT_EQ(r.s.string(), n.title);
    }
}

TEST(CatalogFile, EntryContentAndExtensionBlock) {
    auto c = compile(kTree, smallItems());
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    Node root = r.node(r.trailer.root);
    const int32_t fullPos = root.refs[0].position;
    const int32_t newPos = root.refs[1].position;

    Entry full = r.content(r.node(fullPos).content);
    EXPECT_TRUE(full.extension); // a '*' link needs the target list
    ASSERT_EQ(full.targets.size(), 1u);
    EXPECT_EQ(full.targets[0], newPos);
    // A style is written as the byte 80 hex and the style number plus 1: {5} becomes 80 06 and {0}
    // becomes 80 01. Links use style 21 unless a third part says 22, hence 16 and 17 hex, followed
    // by a kind character, the target and "~". "*0" is index 0 in the target list and ":3" the
    // number of sect_new. The literal is split before "bold" because b is a hex digit and would be
    // taken into the escape.
    const std::string expected = std::string("Body \x80\x06"
                                             "bold\x80\x01 ") +
                                 "\x80\x17:3~new\x80\x01 and \x80\x16*0~again\x80\x01 and " +
                                 "\x80\x16#10101-00~a flask\x80\x01";
    EXPECT_EQ(full.body, expected);

    Entry fresh = r.content(r.node(newPos).content);
    EXPECT_EQ(fresh.icons, (std::vector<int16_t>{15, 7}));
    EXPECT_EQ(fresh.picture, 6); // numbered in tree order, after those of the Full Line
    ASSERT_EQ(fresh.hotspots.size(), 2u);
    EXPECT_EQ(fresh.hotspots[0].l, 10);
    EXPECT_EQ(fresh.hotspots[0].b, 60);
    // A hotspot stores an index, so its position is looked up in the target list. The "-" hotspot
    // has an index too, and the list holds -1 there.
    EXPECT_EQ(fresh.targets.at(static_cast<size_t>(fresh.hotspots[0].target)), fullPos);
    EXPECT_EQ(fresh.targets.at(static_cast<size_t>(fresh.hotspots[1].target)), -1);
    EXPECT_EQ(fresh.body, "Text beside the picture.");
    EXPECT_EQ(fresh.extra, "Extra \x80\x14text\x80\x01.");

    ASSERT_EQ(fresh.lines.size(), 5u);
    struct Expect {
        uint8_t kind;
        int32_t value;
        std::string text;
    };
    // The reference "<family:beaker-griffin#2>" has become the number 10101-00, and the item given
    // by number alone has its description added with the line break turned into a space. The
    // consumable flag is the top bit, which makes the signed value negative.
    const Expect lines[] = {
        {2, 4, "10101-00 Griffin beaker, 250 mL"},
        {1, static_cast<int32_t>(0x80000000u), "Consumables"},
        {0, 0, "10100-00 Beaker, Griffin, 50 mL Borosilicate"}, // the item's own description
        {0, 0, "local Meter stick from a hardware store"},
        {0, 0, "note Prices include shipping"},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fresh.lines[i].kind, lines[i].kind) << i;
        EXPECT_EQ(fresh.lines[i].value, lines[i].value) << i;
        EXPECT_EQ(fresh.lines[i].text, lines[i].text) << i;
    }

    // Without anything for an extension block the head is the picture number.
    Entry hidden = r.content(r.node(r.node(fullPos).refs[0].position).content);
    EXPECT_FALSE(hidden.extension);
    EXPECT_EQ(hidden.head, 0);
}

TEST(CatalogFile, TargetAndItemIndexes) {
    auto c = compile(kTree, smallItems());
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    Node root = r.node(r.trailer.root);
    EXPECT_EQ(r.findTarget("sect_main"), root.refs[0].position);
    EXPECT_EQ(r.findTarget("sect_new"), root.refs[1].position);
    EXPECT_EQ(r.findTarget("Sect_main"), -1); // names are case-sensitive
    EXPECT_EQ(r.numbered(),
              (std::vector<int32_t>{root.refs[0].position, -1, -1, root.refs[1].position}));

    auto index = r.itemIndex();
    EXPECT_FALSE(index.count(1010200)) << "an item kept out of the tree is in no entry";
    ASSERT_TRUE(index.count(1010100));
    // In its family's entry and in New Products, in tree order.
    const auto& twice = index[1010100];
    // New Products mentions this item in its "need:" line, so such a line puts an item into the
    // index too.
    ASSERT_EQ(twice.size(), 2u);
    // Two families share the Beakers path: each has its own entry below it,
    // titled by what its items' descriptions share.
    EXPECT_EQ(r.node(twice[0]).title, "Beaker, Griffin");
    EXPECT_EQ(r.node(r.node(twice[0]).parent).title, "Beakers");
    EXPECT_EQ(twice[1], root.refs[1].position);
    EXPECT_EQ(r.node(index.at(5000000).at(0)).title, "Amphibians");
    // Seven items less the one kept out. The lookups above use count(), at(), or [] on a key known
    // to exist, so they have added nothing to the map.
    EXPECT_EQ(index.size(), 6u);
}

// A generated entry opens with what its own items hold, then the family's
// own paragraph; nothing in it is shared text.
TEST(CatalogFile, GeneratedEntriesOpenWithWhatTheyHold) {
    auto items = smallItems();
    for (auto& i : items)
        if (i.family == "beaker-griffin") {
            // Family texts are carried by the items, so the change goes to each of them, also to
            // 1010200, which the entry leaves out: its opening speaks of 2 items.
            i.familyText = "Low form beakers with spout.";
            i.familyTitle = "Low Form Beakers"; // the families share the Beakers path
            i.packageSize = 12;
            i.catalogPage = 14;
        }
    auto c = compile(kTree, items);
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    const Node entry = r.node(r.itemIndex().at(1010100).at(0));
    EXPECT_EQ(entry.title, "Low Form Beakers");
    const std::string body = r.content(entry.content).body;
    // (The body keeps its style codes between the words.)
    EXPECT_NE(body.find(", 2 items from 50 mL to 100 mL.\nLow form beakers with spout.\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("Sold in packages of 12; printed catalog page 14;"), std::string::npos);
    EXPECT_EQ(body.find("chosen and tested"), std::string::npos);
}

TEST(CatalogFile, PicturesCarryTheirCaptions) {
    auto c = compile(kTree, smallItems());
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    auto pictures = r.pictures();
    // One hand-written picture plus one per generated entry.
    ASSERT_EQ(pictures.size(), c.files.pictureCount);
    ASSERT_EQ(pictures.size(), 8u);
    // Each picture has to start where the one before ended, and the last has to end at the file
    // size, so the images file holds no gaps or spare bytes.
    int32_t end = 0;
    for (size_t k = 0; k < pictures.size(); ++k) {
        EXPECT_EQ(pictures[k].first, end) << "pictures lie one after another";
        end = pictures[k].first + pictures[k].second;
        const auto bytes = pictureBytes(c.files, pictures[k]);
        auto info = inspectJpeg(bytes);
        EXPECT_TRUE(info.soi) << k;
        // The headers alone could look right over broken data, so the full decode has to succeed
        // and agree with them on the size.
        auto decoded = decodeJpeg(bytes);
        ASSERT_TRUE(decoded) << "picture " << k + 1 << " does not decode cleanly";
        EXPECT_EQ(decoded->first, info.width);
        EXPECT_EQ(decoded->second, info.height);
        EXPECT_FALSE(info.comments.empty()) << k;
        for (const auto& comment : info.comments)
            EXPECT_TRUE(kv::catalog::parseCaptionComment(comment)) << comment;
    }
    EXPECT_EQ(static_cast<size_t>(end), c.files.images.size());
    // Picture 6 is the New Products entry's (tree order).
    auto first = inspectJpeg(pictureBytes(c.files, pictures[5]));
    EXPECT_EQ(first.width, 120);
    EXPECT_EQ(first.height, 90);
    EXPECT_EQ(first.comments, std::vector<std::string>{"~60 80 Griffin beaker"});

    // Generated entries: the picture's hotspots lead to the parent, and the
    // corner one to the next sibling.
    Node glassware = r.node(r.node(r.node(r.trailer.root).refs[0].position).refs[1].position);
    Entry beakers = r.content(r.node(glassware.refs[0].position).content);
    ASSERT_EQ(beakers.hotspots.size(), 2u);
    EXPECT_EQ(beakers.targets[static_cast<size_t>(beakers.hotspots[0].target)],
              r.node(glassware.refs[0].position).parent);
    EXPECT_EQ(beakers.targets[static_cast<size_t>(beakers.hotspots[1].target)],
              glassware.refs[1].position);
}

// compile() uses a new folder name each time, so equal bytes also show that the source path
// doesn't get into the files.
TEST(CatalogFile, BuiltInTableAndDeterminism) {
    auto a = compile(kTree, smallItems());
    auto b = compile(kTree, smallItems());
    ASSERT_FALSE(a.error);
    EXPECT_EQ(a.files.text, b.files.text);
    EXPECT_EQ(a.files.images, b.files.images);
    EXPECT_EQ(a.files.builtIn, b.files.builtIn);

    Reader r(a.files.builtIn);
    Node root = r.node(r.trailer.root);
    EXPECT_EQ(root.title, "Missing");
    ASSERT_EQ(root.refs.size(), 1u);
    EXPECT_EQ(r.content(r.node(root.refs[0].position).content).body, "The file is missing.");
    EXPECT_TRUE(r.pictures().empty());
}

TEST(CatalogFile, BadSourceNamesFileAndLine) {
    struct Case {
        const char* tree;
        int line;
        const char* message; // part of the message
    };
    // A clash of names is reported at the second "name:" line, but a clash of numbers at the
    // second entry's "=" line; an unknown family in "items:" also points at the entry. Limits are
    // tested one step outside: style 64 where 63 is the last, icon 22 where 21 is, and a caption
    // at x 100 in a picture 100 wide.
    const Case cases[] = {
        {"root: R\n= A\nbogus: 1\n", 3, "unknown keyword"},
        {"root: R\n= A\n=== C\n", 3, "without an open entry"},
        {"root: R\n= A\nname: x\n= B\nname: x\n", 5, "used twice"},
        {"root: R\n= A\nnumber: 2\n= B\nnumber: 2\n", 4, "used twice"},
        {"root: R\n= A\npicture: beaker 100x80\nhotspot: 1 1 9 9 nowhere\n", 4, "no entry named"},
        {"root: R\n= A\n> {64}x\n", 3, "not a style"},
        {"root: R\n= A\n> {21}x\n", 3, "for links"},
        {"root: R\n= A\n> {!}1\n", 3, "followed by a letter"},
        {"root: R\n= A\n> [[:1|open\n", 3, "not closed"},
        {"root: R\n= A\n> [[*@nowhere|x]]\n", 3, "no entry named"},
        {"root: R\n= A\n> tab\there\n", 3, "cannot hold"},
        {"root: R\n= A\npicture: teapot 100x80\n", 3, "no drawing"},
        {"root: R\n= A\npicture: beaker 100x80\ncaption: 100 5 Off\n", 4, "inside the picture"},
        {"root: R\n= A\nitem: 10102-00\n", 3, "not to appear in the catalog tree"},
        {"root: R\n= A\nitems: no-such-family\n", 2, "no family"},
        {"root: R\n= A\nicons: 22\n", 3, "1 to 21"},
        {"root: R\n= A\ngroup: sometimes Text\n", 3, "FLAGS"},
        {"= A\n", 1, "before the \"root:\" line"},
    };
    for (const auto& c : cases) {
        std::string tree = std::string("stamp: 1\n") + c.tree;
        auto result = compile(tree, smallItems());
        ASSERT_TRUE(result.error) << c.tree;
        EXPECT_EQ(result.error->line, c.line + 1) << c.tree;
        EXPECT_NE(result.error->message.find(c.message), std::string::npos)
            << c.tree << " -> " << result.error->message;
        EXPECT_EQ(fs::path(result.error->file).filename(), "a.tree");
    }
    auto noStamp = compile("root: R\n", smallItems());
    ASSERT_TRUE(noStamp.error);
    EXPECT_NE(noStamp.error->message.find("stamp"), std::string::npos);
}

TEST(CatalogFile, MarkupEncoding) {
    // The callback that resolves link targets hands the target back as written, so links can be
    // tested without a tree to look them up in.
    kv::build::MarkupEncoder encoder([](std::string_view t, std::string&) {
        return std::optional<std::string>(std::string(t));
    });
    struct Case {
        const char* in;
        std::string out;
    };
    // The link inside {5} ends with 80 06 rather than 80 01: after a link the encoder returns to
    // the style in force before it. A link with style 22 opens with 80 17 instead of 80 16.
    const Case cases[] = {
        {"plain", "plain"},
        {"{14}T{0}", "\x80\x0FT\x80\x01"},
        {"{!}A", "\x80"
                 "A"}, // shows A in style 63
        {"\\{not\\} \\[style\\]", "{not} [style]"},
        {"caf\xC3\xA9 \xE2\x80\x93 50 \xC2\xB5L", "caf\xE9 \x96 50 \xB5L"}, // UTF-8 to 1252
        {"{5}in [[%sheet.pdf|file]] out", "\x80\x06in \x80\x16%sheet.pdf~file\x80\x06 out"},
        {"[[#bad|x|22]]", "\x80\x17#bad~x\x80\x01"},
    };
    for (const auto& c : cases) {
        std::string out;
        auto error = encoder.encodeLine(c.in, out);
        ASSERT_FALSE(error) << c.in << ": " << *error;
        EXPECT_EQ(out, c.out) << c.in;
        encoder.encodeLine("{0}", out); // back to the body style for the next case
    }
    // Generated item texts come as Windows-1252 and go back unchanged.
    const std::string latin = "50 \xB5L \x96 caf\xE9 \x99";
    EXPECT_EQ(kv::build::toWindows1252(kv::build::fromWindows1252(latin)), latin);
    EXPECT_FALSE(kv::build::toWindows1252(kv::build::fromWindows1252("\x81"))); // unused code
    EXPECT_FALSE(kv::build::toWindows1252("\xE4\xB8\xAD")); // not in Windows-1252
    EXPECT_FALSE(kv::build::toWindows1252("\xC3"));         // cut-off UTF-8
}

namespace {

// Items shaped like the generator's: families under the catalog's sections,
// a few kept out of the tree.
std::vector<GeneratedItem> catalogLikeItems() {
    const std::vector<std::vector<std::string>> paths = {
        {"Laboratory Equipment", "Glassware", "Beakers"},
        {"Laboratory Equipment", "Glassware", "Flasks"},
        {"Laboratory Equipment", "Glassware", "Test Tubes"},
        {"Laboratory Equipment", "Measurement", "Balances"},
        {"Laboratory Equipment", "Heating", "Burners"},
        {"Laboratory Equipment", "Safety", "Eye Protection"},
        {"Chemicals", "Indicators"},
        {"Chemicals", "Solutions"},
        {"Life Science", "Live Materials", "Protists and Algae"},
        {"Microscopes and Slides", "Microscopes", "Compound"},
        {"Multimedia", "Videos"},
        {"Multimedia", "Software"},
        {"Elementary Science", "Science Units"},
        {"Earth Science", "Rocks and Minerals", "Minerals"},
        {"Physics", "Electricity", "Components"},
        {"New Products"},
    };
    std::vector<GeneratedItem> items;
    kv::itemdb::ItemNumber number = 1000000;
    // Sixteen paths with two families of five items give 160 items. The fifth item in the first
    // family of each path is kept out of the tree, so 144 are in it.
    for (size_t p = 0; p < paths.size(); ++p)
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 5; ++i) {
                auto it = item(number, "family-" + std::to_string(p) + "-" + std::to_string(f),
                               paths[p], i != 4 || f != 0);
                // The size test comes first because "New Products" is a path of one part and has
                // no second to compare.
                it.liveMaterial = paths[p].size() > 1 && paths[p][1] == "Live Materials";
                items.push_back(it);
                number += 100;
            }
    return items;
}

// What a compiled tree uses of the format, entry by entry.
struct TreeCoverage {
    std::set<int32_t> positions;
    std::set<int16_t> icons;
    std::set<char> linkKinds;
    std::set<uint32_t> groupFlags;
    std::set<int32_t> masks;
    std::set<uint8_t> styles; // style byte: style + 1
    size_t withPicture = 0;
};

TreeCoverage coverageOf(Reader& r) {
    TreeCoverage c;
    std::vector<int32_t> all;
    r.walk(r.trailer.root, all);
    // The whole set has to be ready before the loop below, since an entry's targets may lie
    // further on in the tree.
    c.positions.insert(all.begin(), all.end());
    for (int32_t pos : all) {
        Node n = r.node(pos);
        for (const auto& ref : n.refs)
            if (ref.mask)
                c.masks.insert(*ref.mask);
        Entry e = r.content(n.content);
        c.icons.insert(e.icons.begin(), e.icons.end());
        c.withPicture += e.picture >= 1;
        // A negative index turns into a huge unsigned value and fails the same test.
        for (const auto& h : e.hotspots)
            EXPECT_LT(static_cast<size_t>(h.target), e.targets.size()) << n.title;
        for (int32_t t : e.targets)
            EXPECT_TRUE(t == -1 || c.positions.count(t)) << n.title;
        for (const auto& l : e.lines)
            if (l.kind == 1)
                c.groupFlags.insert(static_cast<uint32_t>(l.value));
        const std::string text = e.body + "\n" + e.extra;
        for (size_t i = 0; i < text.size(); ++i) {
            auto ch = static_cast<uint8_t>(text[i]);
            // The byte after 80 hex is a number, not text, and may lie below 32, so it is skipped
            // before the test for control characters. Values 22 and 23 are the link styles 21 and
            // 22, and the character after them tells the kind of link.
            if (ch == 0x80 && i + 1 < text.size()) { // a style code and its style byte
                c.styles.insert(static_cast<uint8_t>(text[i + 1]));
                if ((text[i + 1] == 22 || text[i + 1] == 23) && i + 2 < text.size())
                    c.linkKinds.insert(text[i + 2]);
                ++i;
                continue;
            }
            EXPECT_TRUE(ch >= 32 || ch == '\n') << n.title;
        }
    }
    return c;
}

} // namespace

// The shipped tree holds every real case the program handles; the cases
// only tests need are in the test catalog (below).
TEST(CatalogFileSource, BundledTreeCompilesAndCoversTheFormat) {
    CatalogFiles files;
    const auto items = catalogLikeItems();
    auto error = kv::build::compileCatalogFiles(KV_CATALOG_SOURCE_DIR "/tree", items, files);
    ASSERT_FALSE(error) << error->text();
    Reader r(files.text);
    const TreeCoverage c = coverageOf(r);
    const auto& positions = c.positions;

    // The Select page's targets all lead to entries.
    for (const char* name : {"sect_main", "pos_multi", "sect_multi", "pos_elem", "sect_elem",
                             "pos_new", "sect_new", "pos_rml", "sect_rml"})
        EXPECT_TRUE(positions.count(r.findTarget(name))) << name;
    // Test-only entries stay out of it.
    for (const char* name : {"link_checks", "style_check"})
        EXPECT_EQ(r.findTarget(name), -1) << name;

    EXPECT_GE(positions.size(), 60u);
    EXPECT_EQ(c.withPicture, files.pictureCount);
    for (int16_t icon = 1; icon <= 21; ++icon)
        EXPECT_TRUE(c.icons.count(icon)) << icon;
    for (char kind : {'#', '%', ':', '*'})
        EXPECT_TRUE(c.linkKinds.count(kind)) << kind;
    for (uint32_t flags : {0u, 0x80000000u, 0x80000010u, 0x40000000u})
        EXPECT_TRUE(c.groupFlags.count(flags)) << std::hex << flags;

    // Every item in the tree has an entry, some several; the others none.
    auto index = r.itemIndex();
    size_t several = 0;
    for (const auto& i : items) {
        // count() has to come before the [] below, which adds an empty list for an item outside
        // the tree. The item numbers are all different, so that empty list isn't met again.
        EXPECT_EQ(index.count(i.number) > 0, i.inCatalogTree) << i.number;
        if (index.count(i.number))
            several += index[i.number].size() > 1;
        for (int32_t e : index[i.number])
            EXPECT_TRUE(positions.count(e));
    }
    EXPECT_GT(several, 5u);

    for (const auto& where : r.pictures()) {
        auto info = inspectJpeg(pictureBytes(files, where));
        ASSERT_TRUE(info.soi);
        EXPECT_LE(info.width, 320);
        EXPECT_LE(info.height, 240);
        for (const auto& c : info.comments)
            EXPECT_TRUE(kv::catalog::parseCaptionComment(c)) << c;
    }

    Reader builtIn(files.builtIn);
    Node root = builtIn.node(builtIn.trailer.root);
    ASSERT_FALSE(root.refs.empty());
    EXPECT_NE(
        builtIn.content(builtIn.node(root.refs[0].position).content).body.find("KVR01TXT.DAT"),
        std::string::npos);
    EXPECT_TRUE(builtIn.pictures().empty());
}

// The test catalog (tests/catalog-source) compiled with its own items: the
// hidden entries that hold every style, every link kind and broken links.
TEST(CatalogFileSource, TestCatalogCoversEveryStyleAndLinkKind) {
    kv::build::GeneratedCatalog catalog;
    auto error = kv::build::generateCatalog(KV_TEST_CATALOG_SOURCE_DIR, catalog);
    ASSERT_FALSE(error) << error->text();
    CatalogFiles files;
    error = kv::build::compileCatalogFiles(KV_TEST_CATALOG_SOURCE_DIR "/tree", catalog.items, files);
    ASSERT_FALSE(error) << error->text();
    Reader r(files.text);
    const TreeCoverage c = coverageOf(r);
    for (const char* name : {"sect_main", "sect_new", "link_checks", "style_check"})
        EXPECT_TRUE(c.positions.count(r.findTarget(name))) << name;
    // The bytes 1 to 64 stand for the styles 0 to 63, the byte being the style plus 1.
    for (uint8_t code = 1; code <= 64; ++code)
        EXPECT_TRUE(c.styles.count(code)) << "style " << code - 1;
    for (char kind : {'#', '%', ':', '*', '?'})
        EXPECT_TRUE(c.linkKinds.count(kind)) << kind;
    EXPECT_TRUE(c.masks.count(0));
    EXPECT_GT(c.withPicture, 0u);
}

TEST(CatalogFile, LaterFilesContinueTheTree) {
    SourceDir dir;
    // This file sets the root and stamp, and 2.tree refers to its name "a". Below an "under:" line
    // one "=" means a child of that entry, so A1 and A2 are children of A, and A1a is a
    // grandchild.
    dir.write("1.tree", "root: R\nstamp: 1\n= A\nname: a\n= B\n");
    dir.write("2.tree", "under: a\n= A1\n== A1a\n= A2\n");
    dir.write("3.tree", "= C\n");
    dir.write("notes.txt", "= not a tree file\n");
    CatalogFiles files;
    auto error = kv::build::compileCatalogFiles(dir.path(), {}, files);
    ASSERT_FALSE(error) << error->text();
    Reader r(files.text);
    Node root = r.node(r.trailer.root);
    ASSERT_EQ(root.refs.size(), 3u);
    EXPECT_EQ(root.refs[2].title, "C"); // a file without "under:" hangs under the root
    Node a = r.node(root.refs[0].position);
    ASSERT_EQ(a.refs.size(), 2u);
    EXPECT_EQ(a.refs[0].title, "A1");
    EXPECT_EQ(a.refs[1].title, "A2");
    EXPECT_EQ(r.node(a.refs[0].position).refs.at(0).title, "A1a");
    // R, A, A1, A1a, A2, B and C make seven, the root included; an entry taken from notes.txt
    // would make it eight.
    EXPECT_EQ(files.entryCount, 7u);
}

TEST(CatalogFile, LongFamiliesAreSplitIntoEntries) {
    std::vector<GeneratedItem> items;
    for (int i = 0; i < 130; ++i) {
        // Sixty-five DVD and sixty-five VHS items in turn. Each group is over the limit of 60
        // lines and is halved into 32 and 33 rather than filled up to 60 and 5.
        auto it = item(2000000 + static_cast<uint32_t>(i) * 100, "video", {"Multimedia", "Videos"});
        it.description =
            "Title " + std::to_string(i) + (i % 2 ? "\nVHS Video\nEnglish" : "\nDVD Video");
        items.push_back(it);
    }
    for (int i = 0; i < 61; ++i) { // one second line only: runs of whole products
        // Four items to a chart, so 61 items make 16 charts, the last with one item. Half is 30,
        // inside Chart 7 (items 28 to 31), so the cut moves to 32 and leaves 29.
        auto it = item(3000000 + static_cast<uint32_t>(i / 4 * 100 + i % 4), "chart", {"Charts"});
        it.description = "Chart " + std::to_string(i / 4) + "\nSecond line";
        items.push_back(it);
    }
    // Sets of 12 and 24 of each topic: the runs are named by the topics, the
    // line that names each product once.
    for (int i = 0; i < 70; ++i) {
        // Two items to a topic. Half of 70 is 35, which would part items 34 and 35 of Topic 17, so
        // the cut moves to 36 and leaves 34.
        auto it = item(4000000 + static_cast<uint32_t>(i / 2 * 100 + i % 2), "transparency",
                       {"Transparencies"});
        it.description = std::string("Transparencies, Set of ") + (i % 2 ? "24" : "12") +
                         "\nTopic " + std::to_string(i / 2);
        items.push_back(it);
    }
    // Groups of a family with a title of its own are named from it.
    for (int i = 0; i < 62; ++i) {
        // The 62 items are too many for one entry, but each edition has 31, so neither group has
        // to be cut further.
        auto it = item(5000000 + static_cast<uint32_t>(i / 2 * 100 + i % 2), "textbook",
                       {"Books", "Textbooks and Handbooks"});
        it.familyTitle = "Textbooks";
        it.description = "Book " + std::to_string(i / 2) + (i % 2 ? "\nTeacher Edition" : "\nPaperback");
        items.push_back(it);
    }
    auto c = compile("root: R\nstamp: 1\n= All\nfamilies: *\n", items);
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    std::vector<int32_t> all;
    r.walk(r.trailer.root, all);
    std::map<std::string, size_t> lines;
    size_t total = 0;
    for (int32_t pos : all) {
        Node n = r.node(pos);
        size_t count = r.content(n.content).lines.size();
        EXPECT_LE(count, 60u) << n.title;
        total += count;
        // Entries that only lead to others hold no lines and stay out of the map. Two entries with
        // one title would overwrite each other here, while total still counts both.
        if (count)
            lines[n.title] = count;
    }
    EXPECT_EQ(total, items.size());
    EXPECT_EQ(lines, (std::map<std::string, size_t>{
                         // "VHS Video" names what "Videos" sells: no "Videos, " before it
                         {"DVD Video: Title 0 to Title 62", 32},
                         {"DVD Video: Title 64 to Title 128", 33},
                         {"VHS Video: Title 1 to Title 63", 32},
                         {"VHS Video: Title 65 to Title 129", 33},
                         {"Charts: Chart 0 to Chart 7", 32}, // the cut moves to the next product
                         {"Charts: Chart 8 to Chart 15", 29},
                         {"Transparencies: Topic 0 to Topic 17", 36},
                         {"Transparencies: Topic 18 to Topic 34", 34},
                         {"Textbooks, Paperback", 31},
                         {"Textbooks, Teacher Edition", 31},
                     }));
}

// The live-specimen icon marks what is alive, not what is sold beside it.
TEST(CatalogFile, LiveIconOnlyOnLiveMaterial) {
    std::vector<GeneratedItem> items;
    for (int i = 0; i < 2; ++i) {
        auto animal = item(2000000 + static_cast<uint32_t>(i), "live-animal",
                           {"Life Science", "Live Materials", "Animals"});
        animal.liveMaterial = true;
        items.push_back(animal);
    }
    // Habitats lies in the same section, but its items aren't marked live, so the icon has to come
    // from liveMaterial and not from the path.
    for (int i = 0; i < 2; ++i)
        items.push_back(item(2000100 + static_cast<uint32_t>(i), "animal-habitat",
                             {"Life Science", "Live Materials", "Habitats"}));
    auto c = compile("root: R\nstamp: 1\n= All\nfamilies: *\n", items);
    ASSERT_FALSE(c.error) << c.error->text();
    Reader r(c.files.text);
    std::vector<int32_t> all;
    r.walk(r.trailer.root, all);
    std::map<std::string, std::vector<int16_t>> icons;
    for (int32_t pos : all) {
        Node n = r.node(pos);
        icons[n.title] = r.content(n.content).icons;
    }
    auto has7 = [&](const std::string& title) {
        // at() throws when no entry has the title, so a renamed entry fails the test instead of
        // passing as one without the icon.
        const auto& v = icons.at(title);
        return std::find(v.begin(), v.end(), int16_t(7)) != v.end();
    };
    EXPECT_TRUE(has7("Animals"));
    EXPECT_FALSE(has7("Habitats"));
    EXPECT_TRUE(has7("Live Materials")); // the section that leads to them
}
