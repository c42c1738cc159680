/*
 * Compiles help sources with compileHelp and reads the resulting tables back through
 * parseHelpRecord, so the text rules and the stored form are checked together. The source is the
 * shipped help folder or a temporary one holding topics.txt and notes.txt. Topics land in tables
 * 1011 and 1012 and notes in 1020 and 1021, where the first table of a pair holds 16-bit offsets
 * into the second. Faulty sources are checked for the file, line and message of the fault, and for
 * leaving a table set that already had content as it was.
 */
#include "help/HelpCompiler.h"

#include "common/ByteReader.h"
#include "itemdb/HelpTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv::build {
namespace {

namespace fs = std::filesystem;
using itemdb::HelpRecordView;
using itemdb::parseHelpRecord;

// A help folder of its own per test, removed afterwards.
class HelpFolder {
public:
    HelpFolder() {
        // The process id keeps test programs running side by side apart, and the serial keeps
        // folders of one process apart, which the table-driven test needs because it makes one
        // folder per case.
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("kv-help-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(m_dir);
    }
    // The files go with the object, so a HelpFolder has to stay in scope until compileHelp has
    // read them.
    ~HelpFolder() { fs::remove_all(m_dir); }

    void write(const std::string& name, const std::string& text) const {
        // Binary mode passes CR LF and odd bytes through unchanged on every platform. The stream
        // is a temporary, so the file is flushed and closed before compileHelp opens it.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // The default notes are valid, so a fault in such a test can only come from the topics. Note
    // numbers start at 1, while topic numbers start at 0.
    void writeBoth(const std::string& topics, const std::string& notes = "@note 1: N\nText.\n") const {
        write("topics.txt", topics);
        write("notes.txt", notes);
    }
    const fs::path& dir() const { return m_dir; }

private:
    fs::path m_dir;
};

// Follows each 16-bit offset into the text table and parses the record found there. Both tables
// must exist, since at() throws for a missing id.
std::vector<HelpRecordView> records(const TableSet& tables, int offsetsId, int textId, size_t count) {
    const auto& offsets = tables.tables.at(offsetsId);
    const auto& texts = tables.tables.at(textId);
    EXPECT_EQ(offsets.size(), count * 2);
    std::vector<HelpRecordView> out;
    // A failed EXPECT_EQ does not stop the function, so the second condition keeps the load inside
    // a table that is too short. With count 3 and only 4 bytes, records 0 and 1 are read and the
    // loop ends.
    for (size_t i = 0; i < count && 2 * i + 2 <= offsets.size(); ++i) {
        auto record = parseHelpRecord(texts, common::loadU16(offsets.data() + 2 * i));
        EXPECT_TRUE(record) << "record " << i;
        // An unreadable record is left out, which makes the result shorter than count. Callers
        // therefore assert the size before they index it.
        if (record)
            out.push_back(*record);
    }
    return out;
}

// Titles are compared by position, so adding, removing or moving a record in the shipped help
// needs the same change in these lists. Entry 0 of the note list is note 1.
TEST(HelpCompiler, ShippedSourceHasEveryTopicAndNoteWithItsTitle) {
    const std::vector<std::string> topicTitles = {
        "Introduction to Calvex Kestrava Vexa", "Contacting Us", "The \"Select\" Tab",
        "The \"Browse\" Tab", "The \"New Search\" Tab", "The \"(Search by) Keyword\" Tab",
        "The \"(Search by) Index\" Tab", "The \"(Search by) Categories\" Tab",
        "The \"(Search by) Related\" Tab", "The \"(Search by) Pages\" Tab",
        "The \"Search Results\" Tab", "The \"Order Info\" Tab", "The \"(Order Info) Ship To\" Tab",
        "The \"(Order Info) Bill To\" Tab", "The \"(Order Info) Credit Card\" Tab",
        "The \"(Order Info) Order Notes\" Tab", "The \"(Order Info) Tax Rate\" Tab",
        "The \"Items on Order\" Tab", "Editing Item Data", "Delivery Date for Live Material",
        "Notes for Item", "Bookmarks", "Creating and Editing Bookmarks",
        "Creating and Editing Bookmark Sets", "Multiple Entries For Item", "Old Orders",
        "Add From Recommended Material List (RML)", "Change Quantity in Recommended Material List"};
    const std::vector<std::string> noteTitles = {
        "Chemicals", "Oxidizer", "Corrosive", "Non-Hazardous", "Flammable", "Toxic",
        "Live Specimen", "Teacher Developed/Classroom Tested", "Live Saltwater Organism.",
        "Saltwater Equipment", "Deutsche Industrie Normen", "Slide Key",
        "Recommended Material Lists", "Calvex Microscopes", "New Product",
        "Shelf Life - 6 Months", "Shelf Life - 1 Year", "Shelf Life - 2 Years",
        "Shelf Life - 3 Years", "Shelf Life - Indefinite", "Shipping Surcharge"};

    TableSet tables;
    HelpCounts counts;
    const auto fault = compileHelp(fs::path(KV_CATALOG_SOURCE_DIR) / "help", tables, counts);
    // This has to be an ASSERT, because the tables read below might not exist after a fault. The
    // fault is dereferenced only when the assertion fails, which is when there is one.
    ASSERT_FALSE(fault) << fault->text();
    ASSERT_EQ(counts.topics, topicTitles.size());
    ASSERT_EQ(counts.notes, noteTitles.size());

    const struct {
        int offsets, texts;
        const std::vector<std::string>& titles;
    } collections[] = {{1011, 1012, topicTitles}, {1020, 1021, noteTitles}};
    for (const auto& c : collections) {
        const auto got = records(tables, c.offsets, c.texts, c.titles.size());
        ASSERT_EQ(got.size(), c.titles.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FALSE(got[i].placeholder);
            EXPECT_EQ(got[i].title, c.titles[i]);
            const std::string_view text = got[i].text;
            EXPECT_GT(text.size(), 200u) << c.titles[i] << " is too short to help anyone";
            // Every line break is a CR LF pair.
            for (size_t at = 0; at < text.size(); ++at) {
                // The two checks complement each other: a line feed needs a CR before it and a CR
                // needs a line feed after it, so either one alone fails, also at the very start or
                // end of the text.
                if (text[at] == '\n') {
                    EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << c.titles[i] << " at " << at;
                }
                if (text[at] == '\r') {
                    EXPECT_TRUE(at + 1 < text.size() && text[at + 1] == '\n') << c.titles[i];
                }
            }
        }
    }
}

TEST(HelpCompiler, JoinsSourceLinesIntoParagraphsListsAndKeptLines) {
    HelpFolder folder;
    // Two blank lines count as one paragraph break, and a line starting with a dash opens a new
    // list line that later lines may continue. After a bar the line break is kept and one space is
    // dropped, so three spaces before "Suite 5" become two. A bare bar yields an empty line.
    folder.writeBoth("# a comment\n"
                     "\n"
                     "@topic 0: First  \r\n"
                     "\n"
                     "One paragraph\r\n"
                     "   wrapped over lines.\n"
                     "\n"
                     "\n"
                     "A list:\n"
                     "- first item\n"
                     "  goes on\n"
                     "- second item\n"
                     "# comments inside text are dropped\n"
                     "\n"
                     "| Calvex\n"
                     "|   Suite 5\n"
                     "|\n"
                     "after kept\n"
                     "\n"
                     "@missing 1\n"
                     "\n"
                     "@topic 2:Last\n"
                     "End.\n");
    TableSet tables;
    HelpCounts counts;
    const auto fault = compileHelp(folder.dir(), tables, counts);
    ASSERT_FALSE(fault) << fault->text();
    // The missing topic is counted as well: 0, 1 and 2 make 3. It also takes a slot in the offset
    // table, so topic 2 is still found at index 2.
    EXPECT_EQ(counts.topics, 3);
    EXPECT_EQ(counts.notes, 1);

    const auto got = records(tables, 1011, 1012, 3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].title, "First");
    EXPECT_EQ(got[0].text, "One paragraph wrapped over lines.\r\n\r\n"
                           "A list:\r\n- first item goes on\r\n- second item\r\n\r\n"
                           "Calvex\r\n  Suite 5\r\n\r\nafter kept");
    EXPECT_TRUE(got[1].placeholder);
    // A placeholder is the single byte FF. Source text cannot produce it, because anything but
    // printable ASCII is refused.
    EXPECT_EQ(got[1].text, "\xFF");
    EXPECT_EQ(got[2].title, "Last");
    EXPECT_EQ(got[2].text, "End.");

    const auto notes = records(tables, 1020, 1021, 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].title, "N");
}

TEST(HelpCompiler, BadSourceNamesFileAndLineAndWritesNothing) {
    const struct {
        const char* topics;
        const char* notes;
        const char* file;
        int line;
        const char* message;
    } cases[] = {
        {"stray\n@topic 0: T\nx\n", nullptr, "topics.txt", 1, "text before the first @topic"},
        {"@topic 1: T\nx\n", nullptr, "topics.txt", 1, "out of order; expected 0"},
        {"@topic 0: T\nx\n@topic 2: U\ny\n", nullptr, "topics.txt", 3, "out of order; expected 1"},
        {"@topic 0 T\nx\n", nullptr, "topics.txt", 1, "expected a ':'"},
        {"@topic 0:  \nx\n", nullptr, "topics.txt", 1, "the title is empty"},
        {"@topic x: T\nx\n", nullptr, "topics.txt", 1, "expected a record number"},
        {"@topic 0: T\n\n@topic 1: U\ny\n", nullptr, "topics.txt", 1, "the record has no text"},
        {"@topic 0: T\nx\n@note 1: U\ny\n", nullptr, "topics.txt", 3, "unknown directive"},
        {"@topic 0: T\nna\xEFve\n", nullptr, "topics.txt", 2, "printable ASCII"},
        {"@topic 0: T\ntab\there\n", nullptr, "topics.txt", 2, "printable ASCII"},
        {"@missing 0\nsome text\n", nullptr, "topics.txt", 2, "a missing record has no text"},
        {"# only a comment\n", nullptr, "topics.txt", 0, "no @topic records"},
        {"@topic 0: T\nx\n", "@note 0: N\nx\n", "notes.txt", 1, "out of order; expected 1"},
        {"@topic 0: T\nx\n", "", "notes.txt", 0, "no @note records"},
    };
    for (const auto& c : cases) {
        HelpFolder folder;
        folder.writeBoth(c.topics, c.notes ? c.notes : "@note 1: N\nText.\n");
        TableSet tables;
        // Table 1012 is one that a successful run would write. In the notes.txt cases the topics
        // are fine, so finding these three bytes afterwards shows that nothing is stored until
        // both files have compiled.
        tables[1012] = {1, 2, 3};
        HelpCounts counts;
        const auto fault = compileHelp(folder.dir(), tables, counts);
        ASSERT_TRUE(fault) << c.topics;
        EXPECT_EQ(fs::path(fault->file).filename(), c.file) << c.topics;
        EXPECT_EQ(fault->line, c.line) << c.topics;
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(fault->message.find(c.message), std::string::npos) << fault->text();
        EXPECT_EQ(tables.tables.size(), 1u);
        EXPECT_EQ(tables.tables[1012], (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(counts.topics, 0);
    }
}

TEST(HelpCompiler, MissingFileAndOverlongTextsAreErrors) {
    {
        HelpFolder folder;
        // With valid topics and no notes.txt at all, the fault must name the file that is absent.
        folder.write("topics.txt", "@topic 0: T\nx\n");
        TableSet tables;
        HelpCounts counts;
        const auto fault = compileHelp(folder.dir(), tables, counts);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fs::path(fault->file).filename(), "notes.txt");
        EXPECT_NE(fault->text().find("cannot be read"), std::string::npos);
    }
    {
        // Records of 40000 bytes: the third one's offset no longer fits 16 bits.
        HelpFolder folder;
        const std::string big(40000, 'x');
        folder.writeBoth("@topic 0: A\n" + big + "\n@topic 1: B\n" + big + "\n@topic 2: C\n" + big + "\n");
        TableSet tables;
        HelpCounts counts;
        const auto fault = compileHelp(folder.dir(), tables, counts);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->line, 5);
        EXPECT_NE(fault->message.find("65535"), std::string::npos);
    }
}

} // namespace
} // namespace kv::build
