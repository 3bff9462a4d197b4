// The record walk of the .xls reader on streams made record by record: every kind of cell
// record in each BIFF version, the one date rule, merges, sheets that hold no cells.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Exception.h"
#include "spreadsheet/xls/read/WorkbookRecords.h"
#include "tests/spreadsheet/xls/BiffBytes.h"

namespace {

using sheet::CellValue;

// Low byte first; bits above the sixteenth are dropped, which is why U32 can pass its upper half
// after a plain shift.
std::string U16(unsigned value) {
    return std::string{char(value), char(value >> 8)};
}
std::string U32(std::uint32_t value) {
    return U16(value & 0xFFFF) + U16(value >> 16);
}
// Copies the double as it lies in memory, which gives the file's byte order on a little-endian
// machine.
std::string F64(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}
// Row, column (from 0) and XF of a cell record.
std::string At(unsigned row, unsigned col, unsigned xf) {
    return U16(row) + U16(col) + U16(xf);
}
// A BIFF8 string: characters (2), flags (1: 0 one byte each, 1 UTF-16LE), characters.
std::string Chars8(const std::u16string& text) {
    // The count is of UTF-16 units, so a character outside the basic plane would count as two.
    std::string bytes = U16(unsigned(text.size())) + '\x01';
    for (char16_t c : text)
        bytes += U16(c);
    return bytes;
}
std::string Ascii8(const std::string& text) {
    // The flags byte is added as a char: a "\0" literal would add nothing, since a C string ends
    // at its first zero.
    return U16(unsigned(text.size())) + '\0' + text;
}

// In both BOF bodies bytes 2 and 3 give the kind of substream. Workbook() overwrites them with
// 0x0010 for each sheet and leaves the rest alone.
const std::string Bof8 = FromHex("00 06 05 00 BB 0D CC 07 00 00 00 00 06 00 00 00");
const std::string Bof5 = FromHex("00 05 05 00 BB 0D CC 07");
const std::string Eof = RecordBytes(0x000A, "");

struct Sheet {
    std::string name;  // one byte a character
    std::string records;
    // Goes into the BOUNDSHEET record as it is. 0 is a sheet of cells; the test of left-out sheets
    // uses 2 for a chart and 6 for a module.
    std::uint8_t type = 0;
};

// A workbook stream: BOF, `globals`, a BOUNDSHEET for each sheet, EOF, then the sheets, each
// a BOF, its records and an EOF.
std::string Workbook(bool biff8, const std::string& globals, const std::vector<Sheet>& sheets) {
    const std::string& bof = biff8 ? Bof8 : Bof5;
    // Each BOUNDSHEET holds its sheet's absolute offset, so the size of the whole list must be
    // known before its first record is written. A record takes 4 bytes of header, 7 of fixed
    // fields, a flags byte in BIFF8, and the name. For one BIFF8 sheet "A" without globals that is
    // 13 bytes, and the sheet starts at 20 + 13 + 4 = 37.
    std::size_t listSize = 0;
    for (const Sheet& s : sheets)
        listSize += 4 + 7 + (biff8 ? 1 : 0) + s.name.size();
    std::string stream = RecordBytes(0x0809, bof) + globals;
    std::size_t at = stream.size() + listSize + Eof.size();
    std::string bodies;
    for (const Sheet& s : sheets) {
        // The fields written here must add up to the size reckoned above, or the offsets would
        // miss the sheets' BOF records. The name's length is one byte, so a name must stay below
        // 256 bytes.
        std::string list = U32(std::uint32_t(at)) + '\0' + char(s.type) + char(s.name.size());
        if (biff8) list += '\0';
        stream += RecordBytes(0x0085, list + s.name);
        std::string sheetBof = bof;
        sheetBof.replace(2, 2, U16(0x0010));
        const std::string body = RecordBytes(0x0809, sheetBof) + s.records + Eof;
        bodies += body;
        // The bodies are joined in the order of the list, so the next sheet begins where this one
        // ends.
        at += body.size();
    }
    return stream + Eof + bodies;
}

// BIFF8 FORMAT and XF records: XF i has the number format `formats[i]`.
std::string Formats8(const std::vector<std::pair<unsigned, std::string>>& codes,
                     const std::vector<unsigned>& xfFormats) {
    // An XF has no number of its own: cells refer to it by its place among the XF records, so the
    // order of `xfFormats` is what counts. Built-in formats such as 2 need no entry in `codes`.
    std::string records;
    for (const auto& [index, code] : codes)
        records += RecordBytes(0x041E, U16(index) + Ascii8(code));
    for (unsigned format : xfFormats)
        records += RecordBytes(0x00E0, U16(0) + U16(format) + U16(0) + "\x20" +  // bottom
                                           std::string(13, '\0'));
    return records;
}

std::unique_ptr<sheet::Workbook> Read(const std::string& stream) {
    return xls::ReadWorkbookRecords(stream, "книга.xls");
}

// Another type of exception is not caught and fails the calling test. When nothing is thrown the
// test is marked as failed and goes on with an empty message.
std::string ReadError(const std::string& stream) {
    try {
        Read(stream);
    } catch (const EOleException& error) {
        return error.Message();
    }
    ADD_FAILURE() << "the stream was read";
    return {};
}

TEST(WorkbookRecords, EveryKindOfCellOfAnExcel97File) {
    // A text of one byte a character and a UTF-16 one.
    const std::string table =
        RecordBytes(0x00FC, U32(3) + U32(3) + Ascii8("Bread") + Chars8(u"Молоко") + Ascii8(""));
    // The low two bits of an RK tell how to read the other thirty: 2 marks an integer and 1 a
    // division by 100. So 42 << 2 | 2 is the integer 42, while 1250 << 2 | 3 is 1250 / 100 = 12.5.
    // MULRK and MULBLANK name the row and first column once, then give an entry for each cell,
    // then the last column. The 0x00FD records hold an index into `table`, counted from 0.
    const std::string cells =
        RecordBytes(0x0203, At(0, 0, 0) + F64(12.5)) +           // A1 NUMBER
        RecordBytes(0x027E, At(1, 0, 0) + U32(42 << 2 | 2)) +    // A2 RK 42
        RecordBytes(0x027E, At(2, 0, 0) + U32(1250 << 2 | 3)) +  // A3 RK 12.50
        RecordBytes(0x00BD, U16(3) + U16(0) + U16(0) + U32(7 << 2 | 2) + U16(0) + U32(8 << 2 | 2) +
                                U16(1)) +                                   // A4:B4 MULRK
        RecordBytes(0x00FD, At(4, 0, 0) + U32(0)) +                         // A5 "Bread"
        RecordBytes(0x00FD, At(4, 1, 0) + U32(1)) +                         // B5 "Молоко"
        RecordBytes(0x00FD, At(4, 2, 1) + U32(2)) +                         // C5 "", a format
        RecordBytes(0x0204, At(5, 0, 0) + Chars8(u"Сыр \uFFFE\uFFFF")) +    // A6 LABEL
        RecordBytes(0x0204, At(5, 1, 0) + Ascii8("")) +                     // B6 empty
        RecordBytes(0x00D6, At(5, 2, 0) + Ascii8("rich") + U16(0)) +        // C6 RSTRING
        RecordBytes(0x0205, At(6, 0, 0) + "\x01" + std::string(1, '\0')) +  // A7 TRUE
        RecordBytes(0x0205, At(6, 1, 0) + "\x07\x01") +                     // B7 #DIV/0!
        RecordBytes(0x0201, At(7, 0, 1)) +                                  // A8 BLANK
        RecordBytes(0x00BE, U16(7) + U16(1) + U16(1) + U16(0) + U16(2));    // B8:C8
    // A formula's result takes eight bytes. If the last two are FF FF it is no number, and the
    // first byte gives the kind: 0 a text, 1 a boolean, 2 an error, 3 an empty text; the third
    // byte holds the boolean or error code. A text follows in a STRING record of its own, here
    // with a shared formula record in between, which the reader must pass over without losing the
    // cell that waits for its text.
    const std::string formulas =
        RecordBytes(0x0006, At(8, 0, 0) + F64(91) + std::string(6, '\0')) +  // A9 91
        RecordBytes(0x0006, At(8, 1, 0) + FromHex("00 00 00 00 00 00 FF FF") +
                                std::string(6, '\0')) +  // B9 text …
        RecordBytes(0x04BC, std::string(10, '\0')) +     // … shared
        RecordBytes(0x0207, Ascii8("Hleb belyj")) +      // … result
        RecordBytes(0x0006, At(8, 2, 0) + FromHex("01 00 01 00 00 00 FF FF") +
                                std::string(6, '\0')) +  // C9 TRUE
        RecordBytes(0x0006, At(8, 3, 0) + FromHex("02 00 07 00 00 00 FF FF") +
                                std::string(6, '\0')) +  // D9 #DIV/0!
        RecordBytes(0x0006, At(8, 4, 0) + FromHex("03 00 00 00 00 00 FF FF") +
                                std::string(6, '\0'));  // E9 ""
    // Makes three XFs, of which XF 1 has the built-in format 2, "0.00". The cells that refer to XF
    // 1 are the ones whose format is checked below.
    const std::string globals =
        RecordBytes(0x0031, FromHex("C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00") + "\x05" +
                                std::string(1, '\0') + "Arial") +
        Formats8({}, {0, 2, 0}) + table;
    const auto book = Read(Workbook(true, globals, {{"Prices", cells + formulas}}));
    ASSERT_EQ(book->sheetCount(), 1);
    const auto& s = book->sheet(0);
    EXPECT_EQ(s.name(), "Prices");
    EXPECT_EQ(s.value(1, 1), CellValue::Double(12.5));
    // A whole RK gives an Int, but an RK divided by 100 and a NUMBER record give a Double.
    EXPECT_EQ(s.value(2, 1), CellValue::Int(42));
    EXPECT_EQ(s.value(3, 1), CellValue::Double(12.5));
    EXPECT_EQ(s.value(4, 1), CellValue::Int(7));
    EXPECT_EQ(s.value(4, 2), CellValue::Int(8));
    EXPECT_EQ(s.value(5, 1), CellValue::Text("Bread"));
    EXPECT_EQ(s.value(5, 2), CellValue::Text("Молоко"));
    // An empty shared string leaves no value, yet the cell keeps the format its XF gives it.
    EXPECT_TRUE(s.value(5, 3).empty());
    EXPECT_EQ(s.format(5, 3).numberFormat, "0.00");
    EXPECT_EQ(s.value(6, 1), CellValue::Text("Сыр \uFFFE\uFFFF"));
    EXPECT_TRUE(s.value(6, 2).empty());
    EXPECT_EQ(s.value(6, 3), CellValue::Text("rich"));
    EXPECT_EQ(s.value(7, 1), CellValue::Bool(true));
    EXPECT_EQ(s.value(7, 2), CellValue::Text("#DIV/0!"));
    EXPECT_TRUE(s.value(8, 1).empty());
    EXPECT_EQ(s.format(8, 1).numberFormat, "0.00");
    EXPECT_EQ(s.format(8, 2).numberFormat, "0.00");
    EXPECT_FALSE(s.holds(8, 3));  // XF 0 sets nothing
    EXPECT_EQ(s.value(9, 1), CellValue::Double(91));
    EXPECT_EQ(s.value(9, 2), CellValue::Text("Hleb belyj"));
    EXPECT_EQ(s.value(9, 3), CellValue::Bool(true));
    EXPECT_EQ(s.value(9, 4), CellValue::Text("#DIV/0!"));
    EXPECT_TRUE(s.value(9, 5).empty());
}

// A number is a date where its format's codes, outside quoted and escaped text, show a date
// or a time of day; an elapsed time is a number in its own format. Values stay whole.
TEST(WorkbookRecords, OneDateRuleAndWholeValues) {
    // The first four codes have the letters m or s only inside quotes or after a backslash, so
    // they must not count as dates. The next two show elapsed hours in brackets and stay numbers
    // too. The last three show a time of day or a date.
    const std::vector<std::pair<unsigned, std::string>> codes = {
        {164, "0.00\" sqm\""},     {165, "0.00\" m/s\""}, {166, "0\" items\""},
        {167, "0.00\\ \\m\\/\\s"}, {168, "[h]:mm:ss"},    {169, "[hh]:mm:ss"},
        {170, "hh:mm;@"},          {171, "dd.mm.yyyy"},   {172, "hh:mm:ss.000"}};
    std::vector<unsigned> xfs;
    std::string cells;
    // Value i goes to row i + 1 with XF i and format 164 + i. Thus 1.5 is shown as 36 elapsed
    // hours, 41333.5 is a date with half a day, and the last value is the time 10:10:10.6.
    const double values[] = {1237.56, 1237.56, 1237.56,
                             1237.56, 1.5,     10.632,
                             1,       41333.5, 10.0 / 24 + 10.0 / 1440 + 10.6 / 86400};
    for (unsigned i = 0; i < 9; ++i) {
        xfs.push_back(164 + i);
        cells += RecordBytes(0x0203, At(i, 0, i) + F64(values[i]));
    }
    cells += RecordBytes(0x0203, At(9, 0, 9) + F64(23.5));  // built-in 46, [h]:mm:ss
    // This tenth XF has index 9, which the cell above already names, so it must be added after the
    // nine of the loop.
    xfs.push_back(46);
    const std::string globals = Formats8(codes, xfs);
    // The same cells are read under both date systems. Plain numbers and elapsed times must not
    // change with the system; dates must.
    for (bool from1904 : {false, true}) {
        SCOPED_TRACE(from1904 ? "1904" : "1900");
        const std::string dateMode = RecordBytes(0x0022, U16(from1904 ? 1 : 0));
        const auto book = Read(Workbook(true, dateMode + globals, {{"A", cells}}));
        const auto& s = book->sheet(0);
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(s.value(row, 1), CellValue::Double(1237.56)) << row;
        EXPECT_EQ(s.value(5, 1), CellValue::Double(1.5));
        EXPECT_EQ(s.format(5, 1).numberFormat, "[h]:mm:ss");
        EXPECT_EQ(s.value(6, 1), CellValue::Double(10.632));
        EXPECT_EQ(s.value(10, 1), CellValue::Double(23.5));
        // Serial 1 is 1 January 1900, or 2 January 1904.
        EXPECT_EQ(s.value(7, 1), CellValue::Date(from1904 ? 1463 : 2));
        // The 1904 system starts 1462 days later, so serial 1 becomes 1463 and 41333.5 becomes
        // 42795.5. In the 1900 system serial 1 becomes 2, because the model's day numbers differ
        // from the file's before March 1900, while later dates such as 41333.5 agree.
        EXPECT_EQ(s.value(8, 1), CellValue::Date(from1904 ? 41333.5 + 1462 : 41333.5));
        // A value below 1 is a time without a day, so neither system shifts it.
        EXPECT_EQ(s.value(9, 1), CellValue::Date(values[8]));
    }
}

// Excel 5.0-95: texts in the code page of the CODEPAGE record, formats by index, BIFF5 XFs.
TEST(WorkbookRecords, Excel95TextsInTheFilesCodePage) {
    const std::string cp1251Bread = "\xD5\xEB\xE5\xE1";  // "Хлеб"
    // Here a FORMAT text has a one-byte length and no flags byte. The length "\x0A" stands in a
    // literal of its own because the following "dd" would otherwise be read as more hex digits of
    // the escape. The second XF has format 164, which makes the RK cell a date.
    const std::string globals =
        RecordBytes(0x0042, U16(1251)) + RecordBytes(0x041E, U16(164) + "\x0A" + "dd.mm.yyyy") +
        RecordBytes(0x00E0, U16(0) + U16(0) + U16(0) + "\x20" + std::string(9, '\0')) +
        RecordBytes(0x00E0, U16(0) + U16(164) + U16(0) + "\x20" + std::string(9, '\0'));
    // These strings have a two-byte count and then bytes in the file's code page. The formula's
    // text comes from the STRING record after it and must be decoded in the same way as the label.
    const std::string cells = RecordBytes(0x0204, At(0, 0, 0) + U16(4) + cp1251Bread) +
                              RecordBytes(0x027E, At(1, 0, 1) + U32(38355u << 2 | 2)) +
                              RecordBytes(0x0006, At(2, 0, 0) + FromHex("00 00 00 00 00 00 FF FF") +
                                                      std::string(6, '\0')) +
                              RecordBytes(0x0207, U16(4) + cp1251Bread);
    // The sheet's name is in the code page too, so the CODEPAGE record has to take effect before
    // the names are turned into text.
    const auto book = Read(Workbook(false, globals, {{"\xCB\xE8\xF1\xF2", cells}}));
    ASSERT_EQ(book->sheetCount(), 1);
    const auto& s = book->sheet(0);
    EXPECT_EQ(s.name(), "Лист");
    EXPECT_EQ(s.value(1, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(s.value(2, 1), CellValue::Date(38355));
    EXPECT_EQ(s.format(2, 1).numberFormat, "dd.mm.yyyy");
    EXPECT_EQ(s.value(3, 1), CellValue::Text("Хлеб"));

    // CP866, named by the file, reads as CP866.
    const auto dos =
        Read(Workbook(false, RecordBytes(0x0042, U16(866)),
                      {{"A", RecordBytes(0x0204, At(0, 0, 0) + U16(4) + "\x95\xAB\xA5\xA1")}}));
    // The same word as above from different bytes: only the CODEPAGE record tells the two apart.
    EXPECT_EQ(dos->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
}

// Excel 2.x to 4.0 worksheets: a stream of their own, formats by their place.
TEST(WorkbookRecords, Excel2To4Worksheets) {
    // These FORMAT records carry no index: the first is format 0 and the second is format 1.
    const std::string formats = RecordBytes(0x001E, std::string("\x07") + "General") +
                                RecordBytes(0x001E, std::string("\x0A") + "dd.mm.yyyy");
    // Excel 2.x: the cell's attributes give its format (format 1 here).
    const std::string biff2 =
        RecordBytes(0x0009, FromHex("02 00 10 00")) + formats +
        RecordBytes(0x0002, U16(0) + U16(0) + FromHex("00 00 00") + U16(42)) +
        RecordBytes(0x0003, U16(1) + U16(0) + FromHex("00 01 00") + F64(38355.5)) +
        RecordBytes(0x0004, U16(2) + U16(0) + FromHex("00 00 00") + "\x04" + "\xD5\xEB\xE5\xE1") +
        RecordBytes(0x0005, U16(3) + U16(0) + FromHex("00 00 00") + "\x01" + std::string(1, '\0')) +
        Eof;
    // Three attribute bytes stand where later versions have the XF, and the middle one selects
    // format 1 for the date. The stream has no CODEPAGE record, yet its text is expected to read
    // as windows-1251. There is no BOUNDSHEET either, so the stream itself counts as the one
    // sheet.
    auto book = Read(biff2);
    ASSERT_EQ(book->sheetCount(), 1);
    EXPECT_EQ(book->sheet(0).value(1, 1), CellValue::Int(42));
    EXPECT_EQ(book->sheet(0).value(2, 1), CellValue::Date(38355.5));
    EXPECT_EQ(book->sheet(0).value(3, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(book->sheet(0).value(4, 1), CellValue::Bool(true));

    // Excel 4.0: XF records of their own layout.
    const std::string xf4 = std::string{0, 1} + std::string(10, '\0');
    // FORMAT records here start with two more bytes, zero in both, so the place still gives the
    // number. The second byte of `xf4` is the format, 1, and A1 names this XF by its index 1. A
    // Double is expected from the formula even though 7 is whole.
    const std::string biff4 =
        RecordBytes(0x0409, FromHex("00 00 10 00 00 00")) + RecordBytes(0x0042, U16(1251)) +
        RecordBytes(0x041E, std::string(2, '\0') + "\x07" + "General") +
        RecordBytes(0x041E, std::string(2, '\0') + "\x0A" + "dd.mm.yyyy") +
        RecordBytes(0x0443, std::string(12, '\0')) + RecordBytes(0x0443, xf4) +
        RecordBytes(0x0203, At(0, 0, 1) + F64(38355)) +
        RecordBytes(0x0204, At(0, 1, 0) + U16(4) + "\xD5\xEB\xE5\xE1") +
        RecordBytes(0x0406, At(0, 2, 0) + F64(7) + std::string(6, '\0')) + Eof;
    book = Read(biff4);
    EXPECT_EQ(book->sheet(0).value(1, 1), CellValue::Date(38355));
    EXPECT_EQ(book->sheet(0).value(1, 2), CellValue::Text("Хлеб"));
    EXPECT_EQ(book->sheet(0).value(1, 3), CellValue::Double(7));
}

TEST(WorkbookRecords, MergesThatOverlapAnEarlierOneAreLeftOut) {
    // The file puts both rows before both columns and counts from 0. CellRange in the expected
    // list has row, column, row, column from 1, so range(7, 7, 8, 13) becomes {8, 9, 8, 14}.
    auto range = [](unsigned r1, unsigned r2, unsigned c1, unsigned c2) {
        return U16(r1) + U16(r2) + U16(c1) + U16(c2);
    };
    // A range that is left out must not stop those after it. The last two ranges, a whole column
    // and a whole row, meet in one corner cell, so the row is dropped. Such edge ranges also check
    // the limits of 65536 rows and 256 columns.
    const std::string merges =
        RecordBytes(0x00E5, U16(4) + range(7, 7, 8, 13) + range(7, 7, 16, 21) +
                                range(6, 8, 12, 14) +  // overlaps I8:N8
                                range(23, 23, 17, 20)) +
        RecordBytes(0x00E5, U16(2) + range(0, 65535, 255, 255) + range(65535, 65535, 0, 255));
    const auto book = Read(Workbook(true, "", {{"A", merges}}));
    EXPECT_EQ(book->sheet(0).merges(),
              (std::vector<sheet::CellRange>{
                  {8, 9, 8, 14}, {8, 17, 8, 22}, {24, 18, 24, 21}, {1, 256, 65536, 256}}));
}

TEST(WorkbookRecords, ChartSheetsAndModulesAreLeftOut) {
    const std::string cell = RecordBytes(0x0203, At(0, 0, 0) + F64(1));
    const auto book =
        Read(Workbook(true, "", {{"A", cell}, {"Chart", "", 2}, {"Macro", "", 6}, {"B", cell}}));
    // The sheets that remain close up, so "B" is at index 1 although it is fourth in the file. Its
    // value shows that its own offset was followed.
    ASSERT_EQ(book->sheetCount(), 2);
    EXPECT_EQ(book->sheet(0).name(), "A");
    EXPECT_EQ(book->sheet(1).name(), "B");
    EXPECT_EQ(book->sheet(1).value(1, 1), CellValue::Double(1));
}

TEST(WorkbookRecords, WhatCannotBeReadIsRefused) {
    const std::string cell = RecordBytes(0x0203, At(0, 0, 0) + F64(1));
    // A readable stream that two of the cases spoil: one puts a cell before the BOF, the other
    // cuts three bytes off the last EOF, leaving one byte of its header.
    const std::string good = Workbook(true, "", {{"A", cell}});
    struct Case {
        const char* name;
        std::string stream;
        const char* why;
    };
    // Two cases sit just past a limit: index 1 into a table of one string, whose only index is 0,
    // and a body of 8225 bytes where 8224 is the most allowed.
    const Case cases[] = {
        {"empty", "", "не является книгой Excel"},
        {"no BOF", cell + good, "не является книгой Excel"},
        {"cut inside a record", good.substr(0, good.size() - 3), "не является книгой Excel"},
        {"password", Workbook(true, RecordBytes(0x002F, FromHex("00 00 01 02")), {{"A", cell}}),
         "книга защищена паролем"},
        {"string past the table",
         Workbook(true, RecordBytes(0x00FC, U32(1) + U32(1) + Ascii8("a")),
                  {{"A", RecordBytes(0x00FD, At(0, 0, 0) + U32(1))}}),
         "не является книгой Excel"},
        {"two tables",
         Workbook(true, RecordBytes(0x00FC, U32(0) + U32(0)) + RecordBytes(0x00FC, U32(0) + U32(0)),
                  {{"A", cell}}),
         "не является книгой Excel"},
        {"record above 8224 bytes", Workbook(true, RecordBytes(0x0013, std::string(8225, 'x')), {}),
         "не является книгой Excel"},
    };
    // A refusal must name the file as well as the reason, so both are looked for in the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = ReadError(c.stream);
        EXPECT_NE(message.find("«книга.xls»"), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
}

// Sixteen million cells, a whole sheet's, are read; one more is refused.
TEST(WorkbookRecords, MoreCellsThanAWholeSheetAreRefused) {
    // One MULBLANK body for a full row: row, first column, 256 XF indexes and last column, 518
    // bytes in all. XF 1 is used because a blank with XF 0 sets nothing and would not be held as a
    // cell.
    std::string row = U16(0) + U16(0);
    for (int col = 0; col < 256; ++col)
        row += U16(1);
    row += U16(255);
    const std::string globals = Formats8({}, {0, 2});
    std::string cells;
    cells.reserve(65536 * (4 + row.size()));
    for (unsigned r = 0; r < 65536; ++r) {
        // Only the row number differs between the records, so it is overwritten in place in the
        // same body.
        row.replace(0, 2, U16(r));
        cells += RecordBytes(0x00BE, row);
    }
    // 65536 rows of 256 cells make 16777216, which must still be read.
    EXPECT_EQ(Read(Workbook(true, globals, {{"A", cells}}))->sheet(0).lastRow(), 65536);
    // Either sheet would be accepted alone, so the refusal shows that cells are counted over the
    // whole file and not for each sheet.
    const std::string message =
        ReadError(Workbook(true, globals, {{"A", cells}, {"B", RecordBytes(0x0201, At(0, 0, 1))}}));
    EXPECT_NE(message.find("листы файла слишком велики"), std::string::npos) << message;
}

}  // namespace
