#include "spreadsheet/files/SheetBuilder.h"

#include <gtest/gtest.h>

#include "spreadsheet/model/Workbook.h"

namespace {

using sheet::CellRange;

// The merged ranges a sheet keeps of those a reader met, in their order: one that overlaps an
// earlier one is left out, as the spreadsheet application leaves it, wherever the two meet.
TEST(SheetBuilder, AMergeThatOverlapsAnEarlierOneIsLeftOut) {
    struct Case {
        const char* title;
        std::vector<CellRange> met;
        std::vector<CellRange> kept;
    };
    const CellRange title{1, 1, 1, 5};
    const CellRange corner{65535, 255, 65536, 256};
    const Case cases[] = {
        {"side by side", {title, {2, 1, 3, 1}, {2, 2, 3, 2}}, {title, {2, 1, 3, 1}, {2, 2, 3, 2}}},
        {"the same range twice", {title, title}, {title}},
        {"one corner on another",
         {{2, 2, 3, 3}, {3, 3, 4, 4}, {4, 4, 5, 5}},
         {{2, 2, 3, 3}, {4, 4, 5, 5}}},
        {"the whole grid over a corner",
         {corner, {1, 1, 65536, 256}, {1, 1, 65534, 256}},
         {corner, {1, 1, 65534, 256}}},
        {"rows of whole blocks",
         {{700, 40, 700, 40}, {300, 40, 301, 41}, {2, 30, 1000, 40}},
         {{300, 40, 301, 41}}},
        {"the last row of a tall one",
         {{1000, 9, 1000, 10}, {1, 10, 1000, 10}, {1, 10, 999, 10}},
         {{1000, 9, 1000, 10}, {1, 10, 999, 10}}},
        {"columns past 64",
         {{5, 64, 6, 65}, {6, 65, 7, 200}, {6, 66, 7, 200}},
         {{5, 64, 6, 65}, {6, 66, 7, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        sheet::Workbook book;
        sheetfiles::LoadNotes notes;
        sheetfiles::SheetBuilder builder(book.addSheet("Лист"), notes);
        for (const CellRange& range : c.met)
            builder.merge(range.row1, range.col1, range.row2, range.col2);
        EXPECT_EQ(builder.sheet().merges(), c.kept);
        EXPECT_FALSE(notes.cutToGrid);
    }
}

TEST(SheetBuilder, AMergePastTheGridIsCutToIt) {
    sheet::Workbook book;
    sheetfiles::LoadNotes notes;
    sheetfiles::SheetBuilder builder(book.addSheet("Лист"), notes);
    builder.merge(65535, 255, 70000, 300);
    builder.merge(65536, 1, 65536, 1);
    builder.merge(70000, 1, 70001, 2);
    EXPECT_EQ(builder.sheet().merges(), (std::vector<CellRange>{{65535, 255, 65536, 256}}));
    // A merge holds no content: cutting it is no cut of the sheet's cells to tell of.
    EXPECT_FALSE(notes.cutToGrid);
    EXPECT_TRUE(builder.sheet().mergeAt(65536, 256));
}

}  // namespace
