/*
 * Builds small BIFF8 workbook streams by hand from hex record bodies and checks what the two
 * stream readers get out of them: ScanWorkbookStream for booleans, error values and date totals,
 * ReadBookExtras for formula results. Record frames a body, and Stream joins the records of the
 * globals and of two sheets into one stream, working out the offsets at which the sheets begin.
 * Cells are written with zero-based rows and columns, so row 2, column 1 is B3. No file is
 * touched; the bytes go straight to the readers.
 */
#include <gtest/gtest.h>

#include "spreadsheet/xls/BookExtras.h"
#include "spreadsheet/xls/WorkbookScan.h"
#include "tests/xls/BiffBytes.h"

namespace {

using sheet::CellValue;

std::string Record(std::uint16_t type, const std::string& hexBody) {
    return RecordBytes(type, FromHex(hexBody));
}

// Converting to char keeps the low byte of each shifted value, so the least significant byte comes
// first, as BIFF stores integers: 50 gives 32 00 00 00.
std::string Le32(std::uint32_t value) {
    return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// One BOF serves the globals and both sheets. With its 4-byte header and 16-byte body it takes 20
// bytes.
const std::string Bof = Record(0x0809, "00 06 10 00 BB 0D CC 07 00 00 00 00 06 00 00 00");
const std::string Eof = Record(0x000A, "");

// A stream of two sheets; `globals` go between the BOUNDSHEET records and the EOF, and each
// sheet holds the records given for it.
std::string Stream(const std::string& globals, const std::string& first,
                   const std::string& second) {
    // BOUNDSHEET holds the absolute offset of its sheet's BOF, so both offsets must be known
    // before the stream is joined. With empty globals the first sheet starts at 20 + 2 * 13 + 4 =
    // 50; if it holds 36 bytes of cells, the second starts at 50 + 20 + 36 + 4 = 110. A change in
    // the order of the return expression must be repeated here.
    const std::string head = Bof;
    const std::size_t boundSheetSize = 4 + 9;  // a one-letter name, compressed
    const std::size_t firstAt = head.size() + 2 * boundSheetSize + globals.size() + Eof.size();
    const std::size_t secondAt = firstAt + Bof.size() + first.size() + Eof.size();
    auto boundSheet = [](std::size_t at, char name) {
        // The zeros are given as characters in a list because a string literal turned into
        // std::string would end at the first zero byte.
        return std::string{char(0x85), 0, 9, 0} + Le32(std::uint32_t(at)) +
               std::string{0, 0, 1, 0, name};
    };
    return head + boundSheet(firstAt, 'A') + boundSheet(secondAt, 'B') + globals + Eof + Bof +
           first + Eof + Bof + second + Eof;
}

TEST(WorkbookScan, BooleansAndErrorValuesOfEachSheet) {
    // A BOOLERR body is row, column and XF of two bytes each, then the value and a flag telling an
    // error code (1) from a boolean (0). Thus 07 01 is error 7, and 01 00 is TRUE.
    const std::string first = Record(0x0205, "02 00 01 00 0F 00 01 00") +  // B3 TRUE
                              Record(0x0205, "03 00 01 00 0F 00 07 01") +  // B4 #DIV/0!
                              Record(0x0205, "04 00 01 00 0F 00 63 01");   // unknown error code
    const std::string second = Record(0x0205, "00 00 00 00 0F 00 00 00");  // A1 FALSE
    const auto scan = xls::ScanWorkbookStream(Stream("", first, second));
    // Four records give three findings: the cell with the unknown code 0x63 gets no entry. The key
    // is made of sheet, row and column, zero-based, which keeps the cells of the two sheets apart.
    ASSERT_EQ(scan.boolErr.size(), 3u);
    EXPECT_EQ(scan.boolErr.find(xls::CellKey(0, 2, 1)), CellValue::Bool(true));
    EXPECT_EQ(scan.boolErr.find(xls::CellKey(0, 3, 1)), CellValue::Text("#DIV/0!"));
    EXPECT_EQ(scan.boolErr.find(xls::CellKey(1, 0, 0)), CellValue::Bool(false));
}

TEST(WorkbookScan, CountsTheDaysOfDateCellsOnly) {
    // A cell names its XF by the position of that record among the XF records, and the second word
    // of the XF names the number format. Formats 14 and 21 are built in and need no FORMAT record;
    // 164 and 165 are defined here.
    const std::string globals =
        Record(0x041E, "A4 00 08 00 00 64 64 2F 6D 6D 2F 79 79") +  // 164 dd/mm/yy
        Record(0x041E, "A5 00 04 00 00 30 2E 30 30") +              // 165 0.00
        Record(0x00E0, "00 00 00 00") +                             // XF 0: General
        Record(0x00E0, "00 00 0E 00") +                             // XF 1: built-in date
        Record(0x00E0, "00 00 A4 00") +                             // XF 2: dd/mm/yy
        Record(0x00E0, "00 00 A5 00") +                             // XF 3: 0.00
        Record(0x00E0, "00 00 15 00");                              // XF 4: h:mm:ss
    // An RK number with its low two bits set to 10 is an integer in the upper 30 bits: 0x0A is 2
    // and 0x0E is 3. The MULRK record at row 4 holds two cells of value 3, in XF 1 and XF 4, and
    // its last word is the last column, 1.
    const std::string cells =
        Record(0x0203, "00 00 00 00 01 00 00 00 00 00 68 BA E2 40") +              // 38355.25, XF 1
        Record(0x0203, "01 00 00 00 03 00 00 00 00 00 68 BA E2 40") +              // XF 3: a number
        Record(0x027E, "02 00 00 00 02 00 0A 00 00 00") +                          // RK 2, XF 2
        Record(0x027E, "03 00 00 00 00 00 0A 00 00 00") +                          // RK 2, XF 0
        Record(0x00BD, "04 00 00 00 01 00 0E 00 00 00 04 00 0E 00 00 00 01 00") +  // 3, -, 3
        Record(0x0203, "05 00 00 00 04 00 00 00 00 00 68 BA E2 40");               // a time format
    auto scan = xls::ScanWorkbookStream(Stream(globals, cells, ""));
    // The fraction of 38355.25 is dropped, and the cells in number, General and time formats add
    // nothing: 38355 from the first row, 2 from the third and 3 from the first cell of the MULRK.
    EXPECT_EQ(scan.dateDays, 38355 + 2 + 3);
    EXPECT_FALSE(scan.dateOutOfRange);

    // 2958466, a day past 31.12.9999, in a date format.
    const std::string late = Record(0x0203, "00 00 00 00 02 00 00 00 00 00 41 92 46 41");
    EXPECT_TRUE(xls::ScanWorkbookStream(Stream(globals, late, "")).dateOutOfRange);
}

TEST(WorkbookScan, DamagedStreamGivesWhatCameBefore) {
    const std::string first = Record(0x0205, "02 00 01 00 0F 00 01 00");
    const std::string stream = Stream("", first, "");
    // Cutting at each byte puts the end inside headers, bodies and between records. The scan has
    // to return normally each time, with the one boolean or without it.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        const auto scan = xls::ScanWorkbookStream(std::string_view(stream).substr(0, cut));
        EXPECT_LE(scan.boolErr.size(), 1u);
    }
    // A BOOLERR header announcing 0xFFFF bytes with none following: the boolean found before it
    // must be kept.
    const auto scan = xls::ScanWorkbookStream(stream + "\x05\x02\xFF\xFF");
    EXPECT_EQ(scan.boolErr.size(), 1u);
}

}  // namespace

namespace {

// FORMULA: row, column, XF (2 each), the result (8), flags (2), chn (4), an empty formula.
std::string FormulaRecord(const std::string& cellHex, const std::string& resultHex) {
    // The eight zero bytes at the end are the flags, the chn field and a formula length of 0.
    return Record(0x0006, cellHex + " 0F 00 " + resultHex + " 00 00 00 00 00 00 00 00");
}

TEST(BookExtras, FormulaResultsOfEveryKind) {
    // A result ending in FF FF is no number: its first byte gives the kind (0 text, 1 boolean, 2
    // error, 3 empty text) and its third byte the boolean or error code. The text itself comes in
    // a STRING record right after the formula.
    const std::string first =
        FormulaRecord("02 00 01 00", "00 00 00 00 00 C0 56 40") +     // B3 91
        FormulaRecord("03 00 00 00", "00 00 00 00 00 00 FF FF") +     // A4 text …
        Record(0x0207, "0A 00 00 48 6C 65 62 20 62 65 6C 79 6A") +    // … "Hleb belyj"
        FormulaRecord("04 00 00 00", "01 00 01 00 00 00 FF FF") +     // A5 TRUE
        FormulaRecord("05 00 00 00", "02 00 07 00 00 00 FF FF") +     // A6 #DIV/0!
        FormulaRecord("06 00 00 00", "03 00 00 00 00 00 FF FF") +     // A7 ""
        FormulaRecord("07 00 00 00", "00 00 00 00 00 00 FF FF") +     // A8 text, no STRING
        Record(0x0203, "08 00 00 00 0F 00 00 00 00 00 00 00 F0 3F");  // A9 1
    const std::string second = FormulaRecord("00 00 00 00", "00 00 00 00 00 00 F0 3F");
    const xls::BookExtras extras =
        xls::ReadBookExtras(Stream("", first, second), sheetfiles::DateSystem::From1900);
    ASSERT_EQ(extras.sheets.size(), 2u);
    std::vector<std::string> seen;
    for (const auto& formula : extras.sheets[0].formulas) {
        seen.push_back(sheet::ColumnName(formula.col) + std::to_string(formula.row));
    }
    // A7 and A8 are absent, as an empty text and a text without its STRING record give no entry,
    // and A9 is absent because it is a plain number. Rows and columns come back one-based.
    EXPECT_EQ(seen, (std::vector<std::string>{"B3", "A4", "A5", "A6"}));
    const auto& formulas = extras.sheets[0].formulas;
    ASSERT_EQ(formulas.size(), 4u);
    EXPECT_EQ(formulas[0].value, CellValue::Double(91));
    EXPECT_EQ(formulas[1].value, CellValue::Text("Hleb belyj"));
    EXPECT_EQ(formulas[2].value, CellValue::Bool(true));
    EXPECT_EQ(formulas[3].value, CellValue::Text("#DIV/0!"));
    // The second sheet's only formula must be filed under that sheet, not added to the first.
    ASSERT_EQ(extras.sheets[1].formulas.size(), 1u);
    EXPECT_EQ(extras.sheets[1].formulas[0].value, CellValue::Double(1));
}

}  // namespace
