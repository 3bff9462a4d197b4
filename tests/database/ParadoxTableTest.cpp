/*
 * Writes small Paradox tables with WriteParadoxTable into a temporary folder, reads them back
 * through OpenParadoxTable and ReadAllRows, and compares fields and values with what went in. The
 * writer stores text bytes as given, so the tests choose the encoding themselves and expect UTF-8
 * from the reader. The last test goes the other way: it takes the bytes of one good table, damages
 * them in one place at a time and expects EDatabaseError.
 */
#include <gtest/gtest.h>

#include "database/ParadoxTable.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "tests/database/TableReading.h"
#include "tests/database/TableWriters.h"
#include "tests/support/TempDir.h"

namespace {

// Literals here are UTF-8, while the table writer copies bytes unchanged, so text for a 1251 table
// has to be converted before it is written.
std::string Cp1251(const char* utf8) {
    return UnicodeToCp1251(QString::fromUtf8(utf8));
}

const std::string kMilk866 = "\x8C\xAE\xAB\xAE\xAA\xAE";  // "Молоко" in CP866

TEST(ParadoxTable, ValuesOfEachFieldType) {
    TempDir dir;
    // For Bcd the size is the count of decimals, not bytes. Memo's 30 bytes include a 10-byte
    // tail, which leaves 20 for the text; the 16 characters of the longest memo below fit as 16
    // CP1251 bytes.
    std::vector<ParadoxColumn> columns = {
        {"Alpha", pxfAlpha, 20},   {"Number", pxfNumber, 8},   {"Short", pxfShort, 2},
        {"Long", pxfLong, 4},      {"Money", pxfCurrency, 8},  {"Flag", pxfLogical, 1},
        {"Day", pxfDate, 4},       {"Stamp", pxfTimestamp, 8}, {"Bcd", pxfBCD, 2},
        {"Memo", pxfMemoBLOb, 30}, {"Time", pxfTime, 4},
    };
    TDateTime day = EncodeDate(2024, 1, 5);
    TDateTime stamp = EncodeDateTime(1999, 12, 31, 13, 45, 30, 0);
    // Times are milliseconds since midnight: 13:45:30 is 49530 seconds, hence 49530000. The second
    // row holds zeros in several columns and the third is wholly empty, which the writer leaves as
    // zero bytes, so the reader must tell a stored 0 from no value.
    TableRows rows = {
        {std::string("Bread"), 25.5, -12.0, 123456.0, 99.99, 1.0, DateValue{day}, DateValue{stamp},
         1234.56, Cp1251("Короткая заметка"), 49530000.0},
        {std::string("Salt"), -0.5, 0.0, -7.0, 0.0, 0.0, DateValue{EncodeDate(1899, 12, 30)},
         DateValue{EncodeDate(2100, 2, 28)}, -7.25, std::string("x"), 0.0},
        std::vector<FieldValue>(columns.size()),
    };
    WriteParadoxTable(dir.file("all.db"), 1251, columns, rows);

    auto table = OpenParadoxTable(dir.file("all.db"));
    EXPECT_EQ(FieldNamesOf(*table),
              (std::vector<std::string>{"Alpha", "Number", "Short", "Long", "Money", "Flag", "Day",
                                        "Stamp", "Bcd", "Memo", "Time"}));
    // The reported type need not match the way a field is stored: the logical and time fields come
    // back as text, and the timestamp as a date.
    const std::vector<FieldType> types = {FieldType::Text,   FieldType::Number, FieldType::Number,
                                          FieldType::Number, FieldType::Number, FieldType::Text,
                                          FieldType::Date,   FieldType::Date,   FieldType::Number,
                                          FieldType::Text,   FieldType::Text};
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(table->fields()[i].type, types[i]) << i;

    auto read = ReadAllRows(*table);
    ASSERT_EQ(read.size(), 3u);
    const std::vector<FieldValue> expected0 = {std::string("Bread"),
                                               25.5,
                                               -12.0,
                                               123456.0,
                                               99.99,
                                               std::string("True"),
                                               DateValue{day},
                                               DateValue{stamp},
                                               1234.56,
                                               std::string("Короткая заметка"),
                                               std::string("13:45:30")};
    const std::vector<FieldValue> expected1 = {std::string("Salt"),
                                               -0.5,
                                               0.0,
                                               -7.0,
                                               0.0,
                                               std::string("False"),
                                               DateValue{EncodeDate(1899, 12, 30)},
                                               DateValue{EncodeDate(2100, 2, 28)},
                                               -7.25,
                                               std::string("x"),
                                               std::string("00:00:00")};
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        for (const auto& [row, expected] : {std::pair{0, &expected0}, std::pair{1, &expected1}}) {
            const FieldValue& got = read[size_t(row)][i];
            const FieldValue& want = (*expected)[i];
            // Stops the test here when the kinds differ; the std::get calls below would otherwise
            // throw std::bad_variant_access and hide which row and column was wrong.
            ASSERT_EQ(got.index(), want.index()) << "row " << row;
            if (auto* d = std::get_if<double>(&want)) {
                EXPECT_NEAR(std::get<double>(got), *d, 1e-9);
            }
            if (auto* t = std::get_if<std::string>(&want)) {
                EXPECT_EQ(std::get<std::string>(got), *t);
            }
            if (auto* v = std::get_if<DateValue>(&want)) {
                // Dates are counted in days, so 1e-8 is just under a millisecond (86400 s × 1e-8 =
                // 0.86 ms), enough for the rounding of a stored timestamp.
                EXPECT_NEAR(std::get<DateValue>(got).value, v->value, 1e-8);
            }
        }
        EXPECT_TRUE(std::holds_alternative<std::monostate>(read[2][i])) << "empty row";
    }
}

TEST(ParadoxTable, TextFromTheTablesCodePage) {
    struct Case {
        const char* title;
        int codePage;
        std::string bytes;
        std::string text;
    };
    // The 20 characters of "Хлеб белый свежий 12" fill the field to its last byte, leaving no room
    // for a terminating zero. Byte 0x98 has no character in CP1251 and must come out as U+FFFD,
    // the bytes EF BF BD. In the tables marked 1252, Cyrillic is expected whether the bytes are
    // CP1251 or already UTF-8, so the declared page alone does not decide.
    const Case cases[] = {
        {"Windows-1251", 1251, Cp1251("Молоко"), "Молоко"},
        {"CP866", 866, kMilk866, "Молоко"},
        {"a whole field of Cyrillic", 1251, Cp1251("Хлеб белый свежий 12"), "Хлеб белый свежий 12"},
        {"a byte that CP1251 leaves undefined", 1251,
         "A\x98"
         "B",
         "A\xEF\xBF\xBD"
         "B"},
        {"Windows-1251 bytes in a Western table", 1252, Cp1251("Молоко"), "Молоко"},
        {"UTF-8 bytes in a Western table", 1252, "Молоко", "Молоко"},
        {"ASCII in a DOS table", 437, "Milk", "Milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        // The field name is written as raw bytes too, so it needs the table's own encoding: CP866
        // bytes for the 866 table, CP1251 bytes for the rest.
        WriteParadoxTable(dir.file("t.db"), c.codePage,
                          {{c.codePage == 866 ? kMilk866 : Cp1251("Товар"), pxfAlpha, 20}},
                          {{c.bytes}});
        auto table = OpenParadoxTable(dir.file("t.db"));
        auto rows = ReadAllRows(*table);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<std::string>(rows[0][0]), c.text);
        // Only in these two pages does the name's encoding match the declared page; for 1252 and
        // 437 the test makes no claim about the name.
        if (c.codePage == 866 || c.codePage == 1251) {
            EXPECT_EQ(table->fields()[0].name, c.codePage == 866 ? "Молоко" : "Товар");
        }
    }
}

TEST(ParadoxTable, RowsOverManyBlocks) {
    TempDir dir;
    TableRows rows;
    // A record takes 48 bytes, 40 for the name and 8 for the price, so 3000 of them come to 144000
    // bytes.
    for (int i = 0; i < 3000; ++i)
        rows.push_back({"item " + std::to_string(i), double(i)});
    WriteParadoxTable(dir.file("big.db"), 1251, {{"Name", pxfAlpha, 40}, {"Price", pxfNumber, 8}},
                      rows);
    auto read = ReadAllRows(*OpenParadoxTable(dir.file("big.db")));
    ASSERT_EQ(read.size(), rows.size());
    // The step samples rows 0, 499, 998 and so on to 2994, close to the end; the price equals the
    // row's index, so a skipped or repeated block shows as a shift.
    for (size_t i = 0; i < rows.size(); i += 499) {
        EXPECT_EQ(std::get<std::string>(read[i][0]), "item " + std::to_string(i));
        EXPECT_EQ(std::get<double>(read[i][1]), double(i));
    }
}

TEST(ParadoxTable, RefusesFilesThatAreNoParadoxTable) {
    TempDir dir;
    WriteParadoxTable(dir.file("good.db"), 1251, {{"Name", pxfAlpha, 20}, {"Price", pxfNumber, 8}},
                      {{std::string("a"), 1.0}, {std::string("b"), 2.0}});
    const std::string good = ReadFileBytes(dir.file("good.db"));
    // Proves that the undamaged file opens; otherwise the cases below could pass for a reason
    // unrelated to their damage.
    ASSERT_NO_THROW(OpenParadoxTable(dir.file("good.db")));

    // Overwrites bytes in place, so the length and the later offsets stay as they were. Patches
    // with zero bytes are passed as std::string with a length, since a plain literal would end at
    // the first zero.
    auto patched = [&](size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // The header's size is a little-endian 16-bit number at offset 2, and the first data block
    // starts right after it: bytes 00 08 would give 2048. The casts keep a byte above 0x7F from
    // turning negative.
    const size_t firstBlock =
        static_cast<unsigned char>(good[2]) | static_cast<unsigned char>(good[3]) << 8;
    struct Case {
        const char* title;
        std::string bytes;
    };
    // The numbers are little-endian and chosen against the good table: its records are 20 + 8 = 28
    // bytes, so a record size of 0x1D (29) is one too many, and it has two records, so a count of
    // 1 is too few and 0xFFFF too many. A block that names itself as its successor would keep a
    // reader without a check going round forever.
    const Case cases[] = {
        {"an empty file", ""},
        {"a text file", "Name|Price\nBread|25\n"},
        {"a block that follows itself", patched(firstBlock, std::string("\x01\x00", 2))},
        {"fewer records than the header counts", patched(0x06, std::string("\x01", 1))},
        {"a block of more records than it holds",
         patched(firstBlock + 4, std::string("\x00\x7F", 2))},
        {"a header size that misses the first block", patched(0x02, std::string("\xE5\x01", 2))},
        {"the header alone, cut short", good.substr(0, 0x60)},
        {"the data block cut off", good.substr(0, good.size() - 100)},
        {"a primary index file", patched(0x04, "\x01")},
        {"a record size that differs from the fields", patched(0x00, std::string("\x1D\x00", 2))},
        {"more records than the blocks hold", patched(0x06, std::string("\xFF\xFF\x00\x00", 4))},
        {"more blocks than the file holds", patched(0x0C, std::string("\x09\x00", 2))},
        {"an unknown field type", patched(0x78, "\x40")},
        {"no field", patched(0x21, std::string("\x00\x00", 2))},
        {"an unknown file version", patched(0x39, "\x0E")},
        {"an encrypted table", patched(0x5C, "\x01")},
        {"an encrypted table of the old kind", patched(0x25, "\x01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto path = dir.write("bad.db", c.bytes);
        // Opening and reading stand in one expectation because damage may be noticed at either
        // stage; both count as refusal, but only with EDatabaseError.
        EXPECT_THROW(ReadAllRows(*OpenParadoxTable(path)), EDatabaseError);
    }
}

}  // namespace
