/*
 * Writes small .dbf files with WriteDbaseTable, reads them back with OpenDbaseTable and compares
 * field types, values and texts. Values go out as the raw contents of a record and come back as
 * typed ones, with std::monostate for an empty value. Bad data is met at two levels: a header that
 * does not fit the file, and a single value that does not fit its field. The list of numbers that
 * some calls end with marks records as deleted, counted from 0.
 */
#include <gtest/gtest.h>

#include "database/DbaseTable.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "tests/database/TableReading.h"
#include "tests/database/TableWriters.h"
#include "tests/support/TempDir.h"

namespace {

// The Windows-1251 bytes of a text written here in UTF-8, for use as raw contents of a field or a
// field name.
std::string Cp1251(const char* utf8) {
    return UnicodeToCp1251(QString::fromUtf8(utf8));
}

const std::string kMilk866 = "\x8C\xAE\xAB\xAE\xAA\xAE";  // "Молоко" in CP866

TEST(DbaseTable, ValuesOfEachFieldType) {
    TempDir dir;
    // Name, type letter, width and, where there are any, decimals. The letters are dBase's own: C
    // text, N and F numbers, D date, L logical, M memo.
    std::vector<DbaseColumn> columns = {
        {"NAME", 'C', 20}, {"PRICE", 'N', 10, 2}, {"QTY", 'N', 6},   {"RATE", 'F', 12, 4},
        {"DAY", 'D', 8},   {"FLAG", 'L', 1},      {"NOTE", 'M', 10},
    };
    TDateTime day = EncodeDate(2024, 2, 29);
    // Three records: real values, then blanks and fillers given as raw text, then values that were
    // not set at all.
    TableRows rows = {
        {std::string("  Bread  "), 25.5, 3.0, -0.125, DateValue{day}, 1.0, std::string("  ")},
        {std::string("Salt"), std::string("*****"), std::string("  "), std::string("*"),
         std::string("        "), std::string("?"), std::string("")},
        std::vector<FieldValue>(columns.size()),
    };
    WriteDbaseTable(dir.file("all.dbf"), "", columns, rows);

    auto table = OpenDbaseTable(dir.file("all.dbf"));
    EXPECT_EQ(FieldNamesOf(*table),
              (std::vector<std::string>{"NAME", "PRICE", "QTY", "RATE", "DAY", "FLAG", "NOTE"}));
    const std::vector<FieldType> types = {FieldType::Text,   FieldType::Number, FieldType::Number,
                                          FieldType::Number, FieldType::Date,   FieldType::Text,
                                          FieldType::Text};
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(table->fields()[i].type, types[i]) << i;

    auto read = ReadAllRows(*table);
    ASSERT_EQ(read.size(), 3u);
    // Leading blanks stay, the padding goes.
    EXPECT_EQ(std::get<std::string>(read[0][0]), "  Bread");
    EXPECT_EQ(std::get<double>(read[0][1]), 25.5);
    EXPECT_EQ(std::get<double>(read[0][2]), 3);
    EXPECT_EQ(std::get<double>(read[0][3]), -0.125);
    EXPECT_EQ(std::get<DateValue>(read[0][4]).value, day);
    // A logical field is offered as text, so the 1.0 written above comes back as a word.
    EXPECT_EQ(std::get<std::string>(read[0][5]), "True");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(read[0][6]))
        << "a memo field without a memo";
    // Blanks, and the asterisks, zeros and "?" of an empty value, are empty.
    EXPECT_EQ(std::get<std::string>(read[1][0]), "Salt");
    // Starts at 1 because NAME holds "Salt" in this record; the loop for the third record starts
    // at 0, so an all-blank text counts as empty too and not as a text of no length.
    for (size_t i = 1; i < columns.size(); ++i) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(read[1][i])) << columns[i].name;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(read[2][i])) << "empty row " << i;
    }
}

// A value that is not what its field says fails the reading, naming the table, the field and
// the record (from 1, deleted ones counted).
TEST(DbaseTable, ValuesThatAreNotWhatTheirFieldSaysAreRefused) {
    struct Case {
        DbaseColumn column;
        std::string bytes;
    };
    // Each value comes close to being right: eight digits that name the 31st of February, a date
    // of the right length in another notation, a number with a letter after it, a decimal comma,
    // and a memo field that is not blank although there is no memo.
    const Case cases[] = {
        {{"DAY", 'D', 8}, "20230231"},  {{"DAY", 'D', 8}, "5.3.2024"},
        {{"PRICE", 'N', 10, 2}, "12a"}, {{"RATE", 'F', 12, 4}, "1,5"},
        {{"NOTE", 'M', 10}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TempDir dir;
        // The second record is deleted and the bad value is in the third. The message must say 3:
        // counting just the records that are read would give 2.
        WriteDbaseTable(dir.file("t.dbf"), "", {{"NAME", 'C', 10}, c.column},
                        {{std::string("a"), std::string()},
                         {std::string("b"), std::string()},
                         {std::string("c"), c.bytes}},
                        {1});
        // Stands outside the try block since opening must succeed; the bad value is found when its
        // record is read.
        auto table = OpenDbaseTable(dir.file("t.dbf"));
        try {
            ReadAllRows(*table);
            ADD_FAILURE() << "the table was read";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "Не удалось прочитать таблицу «t.dbf»: поле «" +
                                           c.column.name +
                                           "» записи 3 содержит недопустимое "
                                           "значение.");
        }
    }
}

TEST(DbaseTable, TextFromTheDeclaredCodePage) {
    const std::string product1251 = Cp1251("Товар");
    // Field names are stored in the same code page as the values, so each case encodes both.
    const std::string product866 = "\x92\xAE\xA2\xA0\xE0";  // "Товар" in CP866
    struct Case {
        const char* title;
        std::string codePage;  // "LDID/n", a .cpg text, or none
        std::string fieldName;
        std::string bytes;
    };
    // A declared code page is followed, whether it stands in the header's language driver byte or
    // in a .cpg file. With none, the bytes decide between UTF-8 and Windows-1251. The last case
    // declares a Western code page over Russian bytes and still expects Russian text.
    const Case cases[] = {
        {"language driver Russian Windows", "LDID/201", product1251, Cp1251("Молоко")},
        {"language driver Russian DOS", "LDID/38", product866, kMilk866},
        {"language driver Russian MS-DOS", "LDID/101", product866, kMilk866},
        {".cpg 1251", "1251", product1251, Cp1251("Молоко")},
        {".cpg ANSI 1251", "ANSI 1251", product1251, Cp1251("Молоко")},
        {".cpg 866", "866", product866, kMilk866},
        {".cpg UTF-8", "UTF-8", "Товар", "Молоко"},
        {"none, Windows-1251 bytes", "", product1251, Cp1251("Молоко")},
        {"none, UTF-8 bytes", "", "Товар", "Молоко"},
        {"a Western language driver, Windows-1251 bytes", "LDID/87", product1251, Cp1251("Молоко")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        // The width of 20 leaves room for the longest form of the value, 12 bytes in UTF-8; the
        // name takes 10 bytes there, which is as much as a dBase field name can hold.
        WriteDbaseTable(dir.file("t.dbf"), c.codePage, {{c.fieldName, 'C', 20}}, {{c.bytes}});
        auto table = OpenDbaseTable(dir.file("t.dbf"));
        EXPECT_EQ(table->fields()[0].name, "Товар");
        auto rows = ReadAllRows(*table);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<std::string>(rows[0][0]), "Молоко");
    }
}

TEST(DbaseTable, SkipsDeletedRecords) {
    TempDir dir;
    // The first and the last record are deleted, so skipping has to work before the first row
    // found as well as after the last one.
    WriteDbaseTable(dir.file("t.dbf"), "LDID/201", {{"NAME", 'C', 10}},
                    {{std::string("a")}, {std::string("b")}, {std::string("c")}}, {0, 2});
    auto rows = ReadAllRows(*OpenDbaseTable(dir.file("t.dbf")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "b");
}

TEST(DbaseTable, AnyCaseOfTheExtension) {
    TempDir dir;
    WriteDbaseTable(dir.file("t.dbf"), "", {{"NAME", 'C', 10}}, {{std::string("a")}});
    // "Dbf" is neither all small letters nor all capitals, so trying just those two spellings
    // would not find the file.
    std::filesystem::rename(dir.file("t.dbf"), dir.file("Goods.Dbf"));
    auto rows = ReadAllRows(*OpenDbaseTable(dir.file("Goods.Dbf")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "a");
}

TEST(DbaseTable, RefusesFilesThatAreNoDbaseTable) {
    TempDir dir;
    WriteDbaseTable(dir.file("good.dbf"), "", {{"NAME", 'C', 10}, {"PRICE", 'N', 8, 2}},
                    {{std::string("a"), 1.0}, {std::string("b"), 2.0}});
    const std::string good = ReadFileBytes(dir.file("good.dbf"));
    // Returns a copy of the good file with some bytes overwritten in place; the length stays the
    // same, so a case differs from a readable table in that one spot.
    auto patched = [&](size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char* title;
        std::string bytes;
    };
    // Offset 4 holds the number of records, here 0x2710 or 10000 where the file has 2. Offset 8
    // holds the header's length: 0x21 is 33, the 32 bytes of the fixed part and the end mark,
    // which leaves no place for a field. Offset 10 holds the record's length: 5, where the
    // deletion mark and the fields need 1 + 10 + 8 = 19. The strings are given their length
    // because they contain zero bytes, at which a plain literal would end.
    const Case cases[] = {
        {"an empty file", ""},
        {"a few bytes", "\x03\x01\x02"},
        {"more records than the file holds", patched(4, std::string("\x10\x27\x00\x00", 4))},
        {"the last record cut off", good.substr(0, good.size() - 10)},
        {"no field", patched(8, std::string("\x21\x00", 2))},
        {"a record too short for its fields", patched(10, std::string("\x05\x00", 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto path = dir.write("bad.dbf", c.bytes);
        // Opening and reading are checked as one, so it does not matter which of the two notices
        // the damage.
        EXPECT_THROW(ReadAllRows(*OpenDbaseTable(path)), EDatabaseError);
    }
}

}  // namespace
