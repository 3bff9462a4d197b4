/*
 * Follows what is typed into a cell from text to value to an undoable change of the workbook, then
 * sums and searches the cells. TypedValue reads a text by the settings, and TypedText writes one
 * for a value. The step functions compare the wanted change with the workbook and return an
 * EditStep without carrying it out; Workbook::apply does that, and undo and redo move over the
 * applied steps. The changed flag follows the place among those steps, so direct puts are followed
 * by clearing it where they should count as saved.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <map>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "spreadsheet/model/CellEdits.h"
#include "spreadsheet/model/FindText.h"
#include "spreadsheet/model/SelectionSummary.h"
#include "spreadsheet/model/TypedText.h"

namespace {

using sheet::CellFormat;
using sheet::CellValue;

TEST(TypedText, ReadsNumbersDatesAndTexts) {
    const FormatSettings russian = FormatSettings::Russian();
    struct Case {
        const char* field;
        CellValue value;
    };
    // A space between digits separates groups just where exactly three digits follow, so "1
    // 234,50" is a number while "12 34" and "1 2345" stay texts. Outer spaces are dropped for a
    // number but kept in a text. One leading apostrophe is taken off and makes the rest a text,
    // even an empty one, whereas an empty field gives an empty value. The no-break space literals
    // are split because a hex escape would swallow the digits after it.
    const Case cases[] = {
        {"45", CellValue::Double(45)},
        {"45,50", CellValue::Double(45.5)},
        {" -3,5 ", CellValue::Double(-3.5)},
        {"1 234,50", CellValue::Double(1234.5)},
        {"1\xC2\xA0"
         "234\xC2\xA0"
         "567",
         CellValue::Double(1234567)},
        {"12 34", CellValue::Text("12 34")},
        {"1 2345", CellValue::Text("1 2345")},
        {"45.50", CellValue::Text("45.50")},
        {"05.03.2024", CellValue::Date(EncodeDate(2024, 3, 5))},
        {"31.02.2024", CellValue::Text("31.02.2024")},
        {" Хлеб ", CellValue::Text(" Хлеб ")},
        {"", CellValue()},
        {"'45", CellValue::Text("45")},
        {"'05.03.2024", CellValue::Text("05.03.2024")},
        {"''Хлеб", CellValue::Text("'Хлеб")},
        {"'", CellValue::Text("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(sheet::TypedValue(c.field, russian), c.value);
    }
}

TEST(TypedText, ReadsDatesInTheLocalesShortFormatTwoDigitYearsFrom1950To2049) {
    struct Case {
        const char* locale;
        const char* field;
        CellValue value;
    };
    // A two-digit year is read where the locale's short date has one: 49 gives 2049 and 50 gives
    // 1950. Four digits are taken as they stand. The Russian short date has a four-digit year, so
    // "01.03.26" stays a text there. The whole field must be a real date: a missing year, a
    // trailing letter or 29 February 2025 leaves a text.
    const Case cases[] = {
        {"en_US", "3/1/26", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"en_US", "3/1/49", CellValue::Date(EncodeDate(2049, 3, 1))},
        {"en_US", "3/1/50", CellValue::Date(EncodeDate(1950, 3, 1))},
        {"en_US", "3/1/1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"en_US", "3/1/2126", CellValue::Date(EncodeDate(2126, 3, 1))},
        {"en_US", "2/29/25", CellValue::Text("2/29/25")},
        {"en_US", "3/1", CellValue::Text("3/1")},
        {"de_DE", "01.03.26", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"de_DE", "01.03.1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"de_DE", "01.03.26x", CellValue::Text("01.03.26x")},
        {"ru_RU", "01.03.1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"ru_RU", "01.03.2026", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"ru_RU", "01.03.26", CellValue::Text("01.03.26")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.field);
        EXPECT_EQ(sheet::TypedValue(c.field, FormatSettings::FromLocale(QLocale(c.locale))),
                  c.value);
    }
}

TEST(TypedText, GivesWhatTypedAgainGivesTheValueBack) {
    const FormatSettings russian = FormatSettings::Russian();
    struct Case {
        CellValue value;
        const char* typed;
    };
    // A text that would read as a number or a date, or that begins with an apostrophe, gets an
    // apostrophe in front, so that typing it again gives the same text.
    const Case cases[] = {
        {CellValue::Double(1234.5), "1234,5"},
        {CellValue::Int(-7), "-7"},
        {CellValue::Date(EncodeDate(2026, 3, 5)), "05.03.2026"},
        {CellValue::Bool(true), "ИСТИНА"},
        {CellValue::Text("Хлеб"), "Хлеб"},
        {CellValue::Text("45"), "'45"},
        {CellValue::Text("05.03.2026"), "'05.03.2026"},
        {CellValue::Text("'дюйм"), "''дюйм"},
        {CellValue(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(sheet::TypedText(c.value, russian), c.typed);
        // A typed whole number reads as a Double, so an Int does not come back as itself; Int and
        // Bool are checked in one direction.
        if (c.value.type != CellValue::Type::Int && c.value.type != CellValue::Type::Bool) {
            EXPECT_EQ(sheet::TypedValue(sheet::TypedText(c.value, russian), russian), c.value);
        }
    }
}

// A workbook of two sheets with a price in B2 (two decimals, bold) and a name in A2.
struct Notebook {
    // These puts bypass the steps, so there is nothing to undo, and the flag is cleared last so
    // that the filled book counts as the saved state. B3 gets a date format but no value.
    Notebook() {
        book.addSheet();
        book.addSheet();
        sheet::Worksheet& first = book.sheet(0);
        first.setText(2, 1, "Хлеб");
        first.setNumber(2, 2, CellValue::Type::Double, 45.5);
        first.editFormat(2, 2, [](CellFormat& format) {
            format.numberFormat = "0.00";
            format.bold = true;
        });
        first.editFormat(3, 2, [](CellFormat& format) { format.numberFormat = "dd.mm.yyyy"; });
        book.setChanged(false);
    }
    // The given cell is the top left of the block, and an inner vector is one row running to the
    // right. The whole block is applied as a single step.
    void type(int row, int col, std::vector<std::vector<std::string>> rows) {
        book.apply(sheet::TypingStep(book, 0, row, col, rows, FormatSettings::Russian()));
    }
    CellValue value(int row, int col) const { return book.sheet(0).value(row, col); }
    const CellFormat& format(int row, int col) const { return book.sheet(0).format(row, col); }

    sheet::Workbook book;
};

TEST(CellEdits, TypedTextKeepsTheCellsFormatAndADateGetsTheShortDateFormat) {
    Notebook notebook;
    notebook.type(2, 1, {{"Батон", "1 299,90", "'7"}});
    EXPECT_EQ(notebook.value(2, 1), CellValue::Text("Батон"));
    EXPECT_EQ(notebook.value(2, 2), CellValue::Double(1299.9));
    EXPECT_EQ(notebook.format(2, 2).numberFormat, "0.00");
    EXPECT_EQ(notebook.format(2, 2).bold, true);
    EXPECT_EQ(notebook.value(2, 3), CellValue::Text("7"));
    EXPECT_TRUE(notebook.book.isChanged());

    // A date in a price cell no longer shows as a price; one in a date cell keeps its format.
    notebook.type(2, 2, {{"05.03.2026"}, {"06.03.2026"}});
    EXPECT_EQ(notebook.value(2, 2), CellValue::Date(EncodeDate(2026, 3, 5)));
    // The price format is taken off, not replaced by a date code; the rest of the cell's format,
    // such as bold, stays.
    EXPECT_FALSE(notebook.format(2, 2).numberFormat);
    EXPECT_EQ(notebook.format(2, 2).bold, true);
    EXPECT_EQ(notebook.format(3, 2).numberFormat, "dd.mm.yyyy");
}

TEST(CellEdits, TypingLeavesOutCellsPastTheSheetAndCellsThatStayTheSame) {
    Notebook notebook;
    // Values are compared, not shown texts: "45,5" is what B2 holds, though its format shows
    // 45,50.
    const sheet::EditStep same =
        sheet::TypingStep(notebook.book, 0, 2, 1, {{"Хлеб", "45,5"}}, FormatSettings::Russian());
    EXPECT_TRUE(same.empty());
    // The block starts in the last cell of the sheet, so "b" would fall in column 257 and "c" in
    // row 65537; "a" alone remains.
    const sheet::EditStep edge = sheet::TypingStep(notebook.book, 0, 65536, 256,
                                                   {{"a", "b"}, {"c"}}, FormatSettings::Russian());
    ASSERT_EQ(edge.cells.size(), 1u);
    EXPECT_EQ(edge.cells[0].row, 65536);
    EXPECT_EQ(edge.cells[0].col, 256);
}

TEST(CellEdits, ClearingTakesTheValuesOfOverlappingRangesOnceAndKeepsTheFormats) {
    Notebook notebook;
    // The ranges, given as first row, first column, last row, last column, share B2. Two entries
    // result, A2 and B2: the shared cell is taken once, and B3, with a format but no value, gets
    // none.
    const sheet::EditStep step =
        sheet::ClearingStep(notebook.book, 0, {{1, 1, 2, 2}, {2, 2, 65536, 256}});
    ASSERT_EQ(step.cells.size(), 2u);
    notebook.book.apply(step);
    EXPECT_TRUE(notebook.value(2, 1).empty());
    EXPECT_TRUE(notebook.value(2, 2).empty());
    EXPECT_EQ(notebook.format(2, 2).numberFormat, "0.00");
    EXPECT_TRUE(notebook.book.isChanged());
}

TEST(CellEdits, UndoAndRedoGoBackAndForthToTheStateTheFileHolds) {
    Notebook notebook;
    sheet::Workbook& book = notebook.book;
    EXPECT_FALSE(book.canUndo());
    notebook.type(2, 1, {{"Батон"}});
    notebook.type(2, 2, {{"05.03.2026"}});
    book.apply(sheet::ClearingStep(book, 0, {{2, 1, 2, 1}}));
    EXPECT_TRUE(book.canUndo());
    EXPECT_FALSE(book.canRedo());

    book.undo();
    EXPECT_EQ(notebook.value(2, 1), CellValue::Text("Батон"));
    book.undo();
    EXPECT_EQ(notebook.value(2, 2), CellValue::Double(45.5));
    EXPECT_EQ(notebook.format(2, 2).numberFormat, "0.00");
    EXPECT_TRUE(book.isChanged());
    // This undo reaches the state marked as unchanged, so the flag falls without a call to
    // setChanged; undo also returns the step it took back.
    const sheet::EditStep& undone = book.undo();
    ASSERT_EQ(undone.cells.size(), 1u);
    EXPECT_EQ(undone.cells[0].row, 2);
    EXPECT_EQ(notebook.value(2, 1), CellValue::Text("Хлеб"));
    EXPECT_FALSE(book.isChanged());
    EXPECT_FALSE(book.canUndo());

    book.redo();
    EXPECT_EQ(notebook.value(2, 1), CellValue::Text("Батон"));
    EXPECT_TRUE(book.isChanged());
    // Saved here: undoing from here changes it, coming back does not.
    book.setChanged(false);
    book.undo();
    EXPECT_TRUE(book.isChanged());
    book.redo();
    EXPECT_FALSE(book.isChanged());
    // Marking the book as saved keeps the steps: the date and the clearing can still be redone.
    EXPECT_TRUE(book.canRedo());

    // A new step drops the steps undone.
    notebook.type(4, 1, {{"Соль"}});
    EXPECT_FALSE(book.canRedo());
}

TEST(CellEdits, AWidthStepIsUndoneToTheWidthBeforeOrToNone) {
    Notebook notebook;
    sheet::Workbook& book = notebook.book;
    book.sheet(0).setColumnWidth(1, 20);
    book.setChanged(false);
    EXPECT_TRUE(sheet::WidthStep(book, 0, 1, 20).empty());
    book.apply(sheet::WidthStep(book, 0, 1, 35.5));
    book.apply(sheet::WidthStep(book, 0, 2, 12));
    EXPECT_EQ(book.sheet(0).columnWidths(), (std::map<int, double>{{1, 35.5}, {2, 12}}));
    book.undo();
    book.undo();
    // Column 2 had no width before its step, so undo removes its entry instead of leaving a
    // default there.
    EXPECT_EQ(book.sheet(0).columnWidths(), (std::map<int, double>{{1, 20}}));
    EXPECT_FALSE(book.isChanged());
    book.redo();
    EXPECT_EQ(book.sheet(0).columnWidths().at(1), 35.5);
}

TEST(CellEdits, AChangeFromOutsideTheStepsLeavesNoStateUnchanged) {
    Notebook notebook;
    sheet::Workbook& book = notebook.book;
    notebook.type(2, 1, {{"Батон"}});
    // A client's put, as the Generator's are: the workbook differs from its file whatever is
    // undone.
    book.sheet(1).setText(1, 1, "Итого");
    book.undo();
    // The one step is undone, but the put into the second sheet is no step and stays, so going
    // back cannot clear the flag.
    EXPECT_TRUE(book.isChanged());
}

TEST(SelectionSummary, CountsEachNumberOnceAndLeavesOutDatesTruthValuesAndTexts) {
    Notebook notebook;
    sheet::Worksheet& sheet = notebook.book.sheet(0);
    sheet.setNumber(3, 1, CellValue::Type::Int, 4);
    sheet.setNumber(3, 2, CellValue::Type::Date, 46000);
    sheet.setNumber(3, 3, CellValue::Type::Bool, 1);
    sheet.setNumber(4, 2, CellValue::Type::Double, 1189);
    // The ranges overlap in B2 and B3. What counts is 45.5 in B2, 4 in A3 and 1189 in B4, together
    // 1238.5; the date in B3 and the truth value in C3 are passed over.
    const sheet::SelectionSummary summary =
        sheet::SummarizeSelection(sheet, {{2, 1, 4, 2}, {2, 2, 3, 3}});
    EXPECT_EQ(summary.count, 3);
    EXPECT_DOUBLE_EQ(summary.sum, 1238.5);
    EXPECT_EQ(sheet::SelectionSummaryText(summary, FormatSettings::Russian()),
              "Количество: 3 · Сумма: 1238,50");
    EXPECT_EQ(sheet::SelectionSummaryText(sheet::SummarizeSelection(sheet, {{1, 1, 2, 1}}),
                                          FormatSettings::Russian()),
              "");
}

TEST(FindText, GoesOnFromTheCellAcrossTheSheetsAndWrapsWithoutRegardToCase) {
    Notebook notebook;
    sheet::Workbook& book = notebook.book;
    book.sheet(0).setText(5, 1, "Молоко «Домик»");
    book.sheet(1).setText(3, 2, "молоко");
    book.sheet(1).setNumber(4, 4, CellValue::Type::Double, 1234.5);
    const FormatSettings russian = FormatSettings::Russian();
    using sheet::CellPlace;
    struct Case {
        CellPlace from;
        const char* text;
        std::optional<CellPlace> found;
    };
    // A place is the sheet from 0, then row and column from 1. The search starts behind the given
    // cell and reaches that cell last, so it ends after one round, with nothing found for "сыр".
    // Shown texts are matched in part: "34,5" lies within 1234,5. An empty text finds nothing
    // instead of matching everywhere.
    const Case cases[] = {
        {{0, 1, 1}, "МОЛОКО", CellPlace{0, 5, 1}},
        {{0, 5, 1}, "молоко", CellPlace{1, 3, 2}},
        {{1, 3, 2}, "Молоко", CellPlace{0, 5, 1}},  // round to the start
        {{0, 2, 1}, "хлеб", CellPlace{0, 2, 1}},    // the only one: itself, last
        {{0, 1, 1}, "45,50", CellPlace{0, 2, 2}},   // as the window shows it, in "0.00"
        {{0, 1, 1}, "34,5", CellPlace{1, 4, 4}},
        {{0, 1, 1}, "сыр", std::nullopt},
        {{0, 1, 1}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sheet::FindNext(book, c.from, c.text, russian), c.found);
    }
}

}  // namespace
