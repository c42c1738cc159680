/*
 * Checks the way help topics and catalog notes travel from raw table bytes to what a dialog shows.
 * The parser test hands bytes straight to the record parser. The other tests pack records into an
 * offsets table and a text table, install them as the global table source through HelpTables, and
 * read them back as titles, dialog models or help requests. Table source, loaded header, presenter
 * and counters are all global state, so whatever a test sets there must be unset again before the
 * local object behind it goes away.
 */
#include "catalog/CatalogNotes.h"
#include "catalog/CatalogNotesDialogModel.h"
#include "catalog/HelpDialogModel.h"
#include "catalog/HelpPresenter.h"
#include "catalog/HelpTopics.h"
#include "common/ByteWriter.h"
#include "formats/ItemTableWriter.h"
#include "formats/TableSet.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/HelpTables.h"
#include "itemdb/TableHeader.h"
#include "usage/UsageCounters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::catalog {
namespace {

using namespace std::string_literals;

// A record as the text table holds it.
std::string record(const std::string& title, const std::string& text) {
    // The terminators are added as single chars, since a "\0" literal would count as an empty C
    // string and add nothing. record("A", "x") is therefore 4 bytes: A, 0, x, 0.
    return title + '\0' + text + '\0';
}

// Installs topic and note tables made of the given raw records; `offsets`
// may be given to point records anywhere (damaged tables).
class HelpTables {
public:
    // The record counts go into the header apart from the tables. A test can thus shorten a table
    // later while the header still promises the old number of records.
    HelpTables(const std::vector<std::string>& topics, const std::vector<std::string>& notes) {
        put(topics, itemdb::helptable::TopicOffsets, itemdb::helptable::TopicText);
        put(notes, itemdb::helptable::NoteOffsets, itemdb::helptable::NoteText);
        header.helpTopicCount = static_cast<uint16_t>(topics.size());
        header.noteCount = static_cast<uint16_t>(notes.size());
        install();
    }
    // The global source was given the address of the member `tables`, so it has to be cleared
    // before that member is destroyed. The loaded header is reset as well, or its counts would
    // carry over into the next test.
    ~HelpTables() {
        itemdb::CatalogTables::global().setSource(nullptr);
        itemdb::resetTableHeader();
    }

    // Must be called again after a change to `tables` or `header`. The order matters: the header
    // is written into the tables, the tables become the source, and only then can the header be
    // loaded back from them.
    void install() {
        build::writeTableHeader(header, tables);
        itemdb::CatalogTables::global().setSource(&tables);
        itemdb::loadTableHeader();
    }

    build::TableSet tables;
    itemdb::TableHeader header;

private:
    void put(const std::vector<std::string>& records, int offsetsId, int textId) {
        common::ByteWriter offsets;
        common::ByteWriter texts;
        for (const auto& r : records) {
            // Taken before the record is appended, so it is the position of the record's first
            // byte: after a first record of 10 bytes the second offset is 10. Offsets have 16
            // bits, so they are right only while the text stays below 65536 bytes.
            offsets.u16(static_cast<uint16_t>(texts.size()));
            texts.text(r);
        }
        tables[offsetsId] = offsets.take();
        tables[textId] = texts.take();
    }
};

// The shipped note titles: what the icon hover texts are cut from.
std::vector<std::string> shippedNotes() {
    // The order counts: notes are numbered from 1, so index i holds note i + 1. "Live Specimen" at
    // index 6 is note 7, and "Shipping Surcharge" is the last one, note 21.
    const char* titles[] = {"Chemicals", "Oxidizer", "Corrosive", "Non-Hazardous", "Flammable",
                            "Toxic", "Live Specimen", "Teacher Developed/Classroom Tested",
                            "Live Saltwater Organism.", "Saltwater Equipment",
                            "Deutsche Industrie Normen", "Slide Key", "Recommended Material Lists",
                            "Calvex Microscopes", "New Product", "Shelf Life - 6 Months",
                            "Shelf Life - 1 Year", "Shelf Life - 2 Years", "Shelf Life - 3 Years",
                            "Shelf Life - Indefinite", "Shipping Surcharge"};
    std::vector<std::string> notes;
    for (const char* title : titles)
        notes.push_back(record(title, "About "s + title + ".\r\nSecond line."));
    return notes;
}

// 28 topics, topic 24 with its real title, topic 3 a placeholder.
std::vector<std::string> topicsWithPlaceholder() {
    std::vector<std::string> topics;
    for (int i = 0; i < 28; ++i)
        topics.push_back(record("Topic " + std::to_string(i), "Text of topic " + std::to_string(i)));
    topics[24] = record("Multiple Entries For Item", "An item in several entries.\r\nPick one.");
    // The s suffix keeps the zero byte written in the literal, so the record is 255, "lost" and a
    // single terminator. The leading 255 marks a placeholder, which has no title of its own.
    topics[3] = "\xFF" "lost\0"s;
    return topics;
}

// Parses one record at a given offset in each case. A normal record needs both of its terminators
// inside the table and a placeholder needs one. In "second of two" the first record takes 4 bytes,
// so offset 4 is where B starts.
TEST(HelpRecords, DamagedRecordsAreRefusedNotOverread) {
    const struct {
        const char* name;
        std::string bytes;
        uint32_t offset;
        bool ok;
        std::string title, text;
        bool placeholder;
    } cases[] = {
        {"plain", record("T", "a\r\nb"), 0, true, "T", "a\r\nb", false},
        {"second of two", record("A", "x") + record("B", "y"), 4, true, "B", "y", false},
        {"empty text", record("T", ""), 0, true, "T", "", false},
        {"placeholder", "\xFF" "gone\0\0"s, 0, true, "", "\xFF" "gone", true},
        {"offset at end", record("T", "x"), 5, false, "", "", false},
        {"offset far past end", record("T", "x"), 60000, false, "", "", false},
        {"title not ended", "Title"s, 0, false, "", "", false},
        {"text not ended", "Title\0text"s, 0, false, "", "", false},
        {"placeholder not ended", "\xFF" "gone"s, 0, false, "", "", false},
    };
    for (const auto& c : cases) {
        // The string is copied by its full length, so zero bytes inside it reach the parser too.
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        const auto got = itemdb::parseHelpRecord(bytes, c.offset);
        ASSERT_EQ(got.has_value(), c.ok) << c.name;
        // A refused record has no fields to compare. That it was meant to be refused has just been
        // asserted.
        if (!got)
            continue;
        EXPECT_EQ(got->placeholder, c.placeholder) << c.name;
        EXPECT_EQ(got->title, c.title) << c.name;
        EXPECT_EQ(got->text, c.text) << c.name;
    }
}

// The size given to noteTitle includes room for a terminator, so 25 allows 24 visible characters.
// A longer title is cut to size - 4 characters and gets three dots: 21 + 3 = 24 for size 25, and
// nothing but the dots for size 4.
TEST(NoteTitle, FitsTheBufferOrIsCutWithDots) {
    auto notes = shippedNotes();
    // Index 1 is note 2, index 2 is note 3 and index 4 is note 5 in the cases below. The last of
    // these becomes a placeholder without text.
    notes[1] = record(std::string(24, 'a'), "fits 25 exactly");
    notes[2] = record(std::string(25, 'b'), "one too many");
    notes[4] = "\xFF\0"s;
    HelpTables tables({record("T", "x")}, notes);

    const struct {
        uint32_t note;
        size_t size;
        std::string title;
    } cases[] = {
        {8, 25, "Teacher Developed/Cla..."},
        {4, 25, "Non-Hazardous"},
        {1, 25, "Chemicals"},
        {21, 25, "Shipping Surcharge"},
        {0, 25, "??"},
        {22, 25, "??"},
        {2, 25, std::string(24, 'a')},
        {3, 25, std::string(21, 'b') + "..."},
        {5, 25, "?bad topic?"},
        {8, 4, "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noteTitle(c.note, c.size), c.title) << c.note << " / " << c.size;
}

TEST(HelpDialogModel, ListsEveryTitleAndShowsTheChosenTopic) {
    HelpTables tables(topicsWithPlaceholder(), shippedNotes());

    HelpDialogModel model(helptopic::ItemDialog);
    ASSERT_EQ(model.titles().size(), 28u);
    EXPECT_EQ(model.titles()[0], "Topic 0");
    EXPECT_EQ(model.titles()[3], "?bad topic?");
    EXPECT_EQ(model.titles()[24], "Multiple Entries For Item");
    EXPECT_EQ(model.selected(), 18u);
    EXPECT_EQ(model.text(), "Text of topic 18");

    model.select(24);
    EXPECT_EQ(model.selected(), 24u);
    EXPECT_EQ(model.text(), "An item in several entries.\r\nPick one.");

    // A placeholder shows its own bytes from the 255 on.
    model.select(3);
    EXPECT_EQ(model.text(), "\xFF" "lost");

    // Past the list: nothing changes.
    model.select(28);
    EXPECT_EQ(model.selected(), 3u);

    // A topic past the end makes a new model open on topic 0, whereas select() with the same
    // number leaves the selection where it was.
    EXPECT_EQ(HelpDialogModel(28).selected(), 0u);
}

TEST(HelpDialogModel, DamagedTablesShowBadTopicsInsteadOfReadingPastThem) {
    HelpTables tables({record("Good", "fine"), record("Also", "ok"), record("Third", "yes")},
                      shippedNotes());
    // Record 1 points past the text table; the offsets table lacks record 2.
    auto& offsets = tables.tables[itemdb::helptable::TopicOffsets];
    // Offsets are two bytes each with the high byte first, so byte 2 is the high half of record
    // 1's offset. "Good" and "fine" with their terminators take 10 bytes, which turns 0x000A into
    // 0xFF0A, or 65290.
    offsets[2] = 0xFF;
    // Four bytes hold the offsets of records 0 and 1 only. The header still counts three topics,
    // so the list keeps three rows.
    offsets.resize(4);
    // Loads the header again now that the tables have changed.
    tables.install();

    HelpDialogModel model(1);
    EXPECT_EQ(model.titles(), (std::vector<std::string>{"Good", "?bad topic?", "?bad topic?"}));
    EXPECT_EQ(model.text(), "");
    // Damage stays with its own record: topic 0 still reads normally after the model was opened on
    // a bad one.
    model.select(0);
    EXPECT_EQ(model.text(), "fine");
}

TEST(CatalogNotesDialogModel, OpensOnTheNoteOrTheFirstAndShowsItsIcon) {
    HelpTables tables({record("T", "x")}, shippedNotes());
    // Notes count from 1 and list rows from 0, so note 7 is row 6. A request for 0 or for anything
    // above 21 opens note 1.
    const struct {
        uint32_t requested;
        uint32_t note;
    } cases[] = {{0, 1}, {30, 1}, {22, 1}, {1, 1}, {7, 7}, {21, 21}};
    for (const auto& c : cases) {
        CatalogNotesDialogModel model(c.requested);
        EXPECT_EQ(model.note(), c.note) << c.requested;
        EXPECT_EQ(model.selected(), c.note - 1) << c.requested;
        EXPECT_EQ(model.iconResource(), 6000 + c.note) << c.requested;
    }

    CatalogNotesDialogModel model(7);
    EXPECT_EQ(model.titles().size(), 21u);
    EXPECT_EQ(model.text(), "About Live Specimen.\r\nSecond line.");
    // select() takes a row, not a note number: row 15 is note 16, with icon 6000 + 16.
    model.select(15);
    EXPECT_EQ(model.iconResource(), 6016u);
    EXPECT_EQ(model.titles()[model.selected()], "Shelf Life - 6 Months");
    // The 21 rows end at 20, so row 21 is ignored and note 16 stays selected.
    model.select(21);
    EXPECT_EQ(model.note(), 16u);
}

// Stands in for the dialogs and registers itself as the global presenter for as long as it lives.
// Each run is written down as a string during the call, so nothing refers to the model afterwards.
class RecordingPresenter : public HelpPresenter {
public:
    RecordingPresenter() { setHelpPresenter(this); }
    ~RecordingPresenter() override { setHelpPresenter(nullptr); }
    void runHelp(HelpDialogModel& model) override {
        shown.push_back("help " + std::to_string(model.selected()) + ": " + model.text());
    }
    void runCatalogNotes(CatalogNotesDialogModel& model) override {
        shown.push_back("note " + std::to_string(model.note()) + " icon " +
                        std::to_string(model.iconResource()));
    }
    std::vector<std::string> shown;
};

// Follows requests through to the presenter and the usage counters. The expected list also fixes
// the order of the openings.
TEST(HelpRequests, EachOpeningIsCountedAndShown) {
    HelpTables tables(topicsWithPlaceholder(), shippedNotes());
    usage::UsageCounters counters;
    usage::setCurrentCounters(&counters);
    RecordingPresenter presenter;

    EXPECT_TRUE(showHelp(helptopic::MultipleEntriesDialog));
    EXPECT_TRUE(showHelp(helptopic::Introduction));
    // Notes 0 and 30 do not exist, so both show note 1, yet each still counts as an opening.
    showCatalogNote(0);
    showCatalogNote(30);
    showCatalogNote(12);
    // Not a topic: neither counted nor shown.
    EXPECT_FALSE(showHelp(28));
    showHelp(27);

    EXPECT_EQ(presenter.shown,
              (std::vector<std::string>{"help 24: An item in several entries.\r\nPick one.",
                                        "help 0: Text of topic 0", "note 1 icon 6001",
                                        "note 1 icon 6001", "note 12 icon 6012",
                                        "help 27: Text of topic 27"}));
    // Three topics and three notes were opened; the refused topic 28 adds nothing.
    EXPECT_EQ(counters.words[usage::word::HelpRequests], 6u);
    // A topic is logged as its number + 1 and a note as its number + 51, so topic 24 gives 25 and
    // note 12 gives 63. For notes it is the number asked for that is logged, not the one shown: 0
    // gives 51 and 30 gives 81, though both opened note 1.
    const uint32_t firstFive[] = {25, 1, 51, 81, 63};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(counters.words[usage::word::FirstHelpRequest + i], firstFive[i]) << i;
    // The counters are a local object, so the global pointer to them must be dropped before the
    // test returns.
    usage::setCurrentCounters(nullptr);
}

} // namespace
} // namespace kv::catalog
