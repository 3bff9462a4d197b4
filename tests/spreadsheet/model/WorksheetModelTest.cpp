#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"

namespace {

using sheet::CellFormat;
using sheet::CellValue;

CellFormat BoldCentred() {
    CellFormat format;
    format.bold = true;
    format.hAlign = sheet::AlignCenter;
    return format;
}

TEST(TextStore, KeepsEachTextOnceWhileItIsHeld) {
    sheet::TextStore store;
    const sheet::TextId bread = store.acquire("Хлеб");
    const sheet::TextId milk = store.acquire("Молоко");
    EXPECT_NE(bread, milk);
    EXPECT_EQ(store.acquire("Хлеб"), bread);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.text(bread), "Хлеб");

    store.release(bread);
    EXPECT_EQ(store.text(bread), "Хлеб");  // held once more
    store.release(bread);
    EXPECT_EQ(store.size(), 1u);
    // The freed entry is used again, and the text found anew is a new text.
    const sheet::TextId salt = store.acquire("Соль");
    EXPECT_EQ(salt, bread);
    EXPECT_EQ(store.text(salt), "Соль");
    EXPECT_EQ(store.text(milk), "Молоко");
    EXPECT_NE(store.acquire("Хлеб"), salt);
}

TEST(TextStore, ManyTextsComeAndGoAndTheRestAreFound) {
    // Enough texts for the look-up table to grow several times, dropped in another order than
    // they came, so that places move up behind the dropped ones.
    sheet::TextStore store;
    std::vector<sheet::TextId> ids;
    for (int i = 0; i < 3000; ++i)
        ids.push_back(store.acquire("текст " + std::to_string(i)));
    for (int i = 0; i < 3000; i += 3)
        store.release(ids[i]);
    EXPECT_EQ(store.size(), 2000u);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = "текст " + std::to_string(i);
        if (i % 3 == 0) {
            EXPECT_EQ(store.text(store.acquire(text)), text) << i;  // a dropped text comes anew
        } else {
            EXPECT_EQ(store.acquire(text), ids[i]) << i;
            EXPECT_EQ(store.text(ids[i]), text);
        }
    }
    EXPECT_EQ(store.size(), 3000u);
}

TEST(TextStore, ReclaimingDroppedTextsKeepsTheOthers) {
    sheet::TextStore store;
    std::vector<std::pair<sheet::TextId, std::string>> kept;
    for (int i = 0; i < 4000; ++i) {
        std::string text = "Товар хозяйственный №" + std::to_string(i);
        const sheet::TextId id = store.acquire(text);
        if (i % 5 == 0) {
            kept.emplace_back(id, text);
        } else {
            store.release(id);
        }
    }
    EXPECT_EQ(store.size(), kept.size());
    for (const auto& [id, text] : kept) {
        EXPECT_EQ(store.text(id), text);
        EXPECT_EQ(store.acquire(text), id);
    }
}

TEST(TextStore, TextsKeptThroughSeveralReclaimsAreFoundAndCounted) {
    // Each round drops most of what the one before kept, so that the store is compacted
    // again while the entries dropped before it are still free; the texts kept are held twice
    // and stay until released twice.
    sheet::TextStore store;
    std::vector<std::pair<sheet::TextId, std::string>> kept;
    for (int i = 0; i < 6000; ++i) {
        std::string text = "Товар хозяйственный «Образец» №" + std::to_string(i);
        kept.emplace_back(store.acquire(text), std::move(text));
    }
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::pair<sheet::TextId, std::string>> next;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i % 3 == 0) {
                next.push_back(kept[i]);
            } else {
                store.release(kept[i].first);
            }
        }
        kept = std::move(next);
        ASSERT_EQ(store.size(), kept.size());
        for (const auto& [id, text] : kept) {
            ASSERT_EQ(store.text(id), text);
            ASSERT_EQ(store.acquireHeld(text), id);
            store.release(id);
        }
    }
    const auto [id, text] = kept.front();
    EXPECT_EQ(store.acquire(text), id);
    store.release(id);
    store.release(id);
    EXPECT_EQ(store.acquireHeld(text), std::nullopt);
    EXPECT_EQ(store.size(), kept.size() - 1);
    // A text dropped long ago comes anew, its bytes whole.
    const std::string dropped = "Товар хозяйственный «Образец» №1";
    EXPECT_EQ(store.acquireHeld(dropped), std::nullopt);
    EXPECT_EQ(store.text(store.acquire(dropped)), dropped);
}

TEST(CellFormats, EqualFormatsShareOneEntryThatStaysPut) {
    sheet::CellFormats formats;
    EXPECT_EQ(formats.size(), 1u);
    EXPECT_TRUE(formats[sheet::CellFormats::Default].empty());
    EXPECT_EQ(formats.intern(CellFormat{}), sheet::CellFormats::Default);

    const sheet::FormatId bold = formats.intern(BoldCentred());
    const CellFormat* held = &formats[bold];
    for (int size = 1; size <= 300; ++size) {
        CellFormat format;
        format.size = size;
        formats.intern(format);
    }
    EXPECT_EQ(formats.intern(BoldCentred()), bold);
    EXPECT_EQ(&formats[bold], held);
    EXPECT_EQ(*held, BoldCentred());
    EXPECT_EQ(formats.size(), 302u);
}

TEST(WorksheetCells, OverwrittenTextsLeaveTheWorkbooksStore) {
    sheet::Workbook book;
    sheet::Worksheet& first = book.addSheet();
    sheet::Worksheet& second = book.addSheet();
    first.setValue(1, 1, CellValue::Text("Январь"));
    second.setValue(3, 2, CellValue::Text("Январь"));
    first.setValue(1, 2, CellValue::Text("Итого"));
    EXPECT_EQ(book.texts().size(), 2u);

    first.setValue(1, 1, CellValue::Double(2.5));
    EXPECT_EQ(book.texts().size(), 2u);  // the second sheet still holds it
    second.setValue(3, 2, CellValue::Text("Итого"));
    EXPECT_EQ(book.texts().size(), 1u);
    first.setValue(1, 2, CellValue{});
    second.setValue(3, 2, CellValue::Text("Итого"));  // the same text put again
    EXPECT_EQ(book.texts().size(), 1u);

    EXPECT_EQ(first.value(1, 1), CellValue::Double(2.5));
    EXPECT_EQ(second.value(3, 2), CellValue::Text("Итого"));
    EXPECT_EQ(first.value(1, 2), CellValue{});
    EXPECT_FALSE(first.holds(1, 2));

    // A number put over a text without a value record lets the text go as well.
    second.setNumber(3, 2, CellValue::Type::Date, 45658.5);
    EXPECT_EQ(book.texts().size(), 0u);
    EXPECT_EQ(second.value(3, 2), CellValue::Date(45658.5));
    EXPECT_THROW(second.setNumber(1, 257, CellValue::Type::Int, 1), EOleException);
}

TEST(WorksheetCells, AHeldTextIsPutOnlyWhereTheWorkbookHoldsIt) {
    sheet::Workbook book;
    sheet::Worksheet& first = book.addSheet();
    sheet::Worksheet& second = book.addSheet();
    EXPECT_FALSE(first.setHeldText(4, 2, "Хлеб"));  // an empty store
    first.setValue(1, 1, CellValue::Text("Хлеб"));
    EXPECT_FALSE(second.setHeldText(7, 3, "Молоко"));
    EXPECT_FALSE(second.holds(7, 3));
    EXPECT_EQ(second.lastRow(), 0);  // nothing made for the text refused

    EXPECT_TRUE(second.setHeldText(7, 3, "Хлеб"));
    EXPECT_EQ(second.value(7, 3), CellValue::Text("Хлеб"));
    EXPECT_EQ(book.texts().size(), 1u);
    // Each cell holds the text: it stays while either does, and goes with the last.
    first.setValue(1, 1, CellValue{});
    EXPECT_EQ(second.value(7, 3), CellValue::Text("Хлеб"));
    EXPECT_TRUE(second.setHeldText(7, 3, "Хлеб"));  // the cell's own text put again
    EXPECT_EQ(book.texts().size(), 1u);
    second.setValue(7, 3, CellValue::Double(1));
    EXPECT_EQ(book.texts().size(), 0u);
    EXPECT_FALSE(first.setHeldText(1, 1, "Хлеб"));
    EXPECT_THROW(first.setHeldText(0, 1, "Хлеб"), EOleException);
}

TEST(WorksheetCells, ValuesOfEveryKindComeBackAsPut) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet();
    const std::vector<CellValue> values = {CellValue::Text("Наименование товара"),
                                           CellValue::Text(""),
                                           CellValue::Int(-7),
                                           CellValue::Double(1e-300),
                                           CellValue::Date(45658.75),
                                           CellValue::Bool(true),
                                           CellValue::Bool(false),
                                           CellValue{}};
    for (int i = 0; i < int(values.size()); ++i)
        sheet.setValue(i + 1, 256, values[i]);
    for (int i = 0; i < int(values.size()); ++i)
        EXPECT_EQ(sheet.value(i + 1, 256), values[i]) << i;
    EXPECT_TRUE(sheet.holds(2, 256));  // an empty text is a value the cell holds
    EXPECT_EQ(sheet.value(65536, 1), CellValue{});
    EXPECT_THROW(sheet.value(65537, 1), EOleException);
    EXPECT_THROW(sheet.format(1, 257), EOleException);
    EXPECT_THROW(sheet.setValue(0, 1, CellValue::Int(1)), EOleException);
    EXPECT_EQ(sheet.lastRow(), int(values.size()));
    EXPECT_EQ(sheet.lastCol(), 256);
}

TEST(WorksheetCells, FormatsAreSharedThroughTheWorkbooksTable) {
    sheet::Workbook book;
    sheet::Worksheet& first = book.addSheet();
    sheet::Worksheet& second = book.addSheet();
    auto boldCentred = [](CellFormat& f) {
        f.bold = true;
        f.hAlign = sheet::AlignCenter;
    };
    first.editFormat(1, 1, boldCentred);
    second.editFormat(40, 5, [](CellFormat& f) { f.hAlign = sheet::AlignCenter; });
    second.editFormat(40, 5, [](CellFormat& f) { f.bold = true; });
    EXPECT_EQ(first.formatId(1, 1), second.formatId(40, 5));
    EXPECT_EQ(first.format(1, 1), BoldCentred());
    EXPECT_EQ(book.formats().size(), 3u);  // empty, centred, bold and centred

    // A format alone makes the cell held; its value stays what it was.
    EXPECT_TRUE(first.holds(1, 1));
    EXPECT_EQ(first.value(1, 1), CellValue{});
    first.setValue(1, 1, CellValue::Int(3));
    EXPECT_EQ(first.format(1, 1), BoldCentred());
    first.editFormat(1, 1, [](CellFormat& f) { f = CellFormat{}; });
    EXPECT_EQ(first.formatId(1, 1), sheet::CellFormats::Default);
    EXPECT_EQ(first.value(1, 1), CellValue::Int(3));
    EXPECT_TRUE(first.format(7, 7).empty());
}

TEST(WorksheetCells, ForEachCellVisitsHeldCellsOfTheRowsAsked) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet();
    sheet.setValue(1, 3, CellValue::Text("заголовок"));
    sheet.editFormat(2, 1, [](CellFormat& f) { f.bold = true; });
    sheet.setValue(2, 4, CellValue::Int(4));
    sheet.setValue(2, 2, CellValue{});  // touched, holds nothing
    sheet.setValue(5, 1, CellValue::Text("подвал"));

    using Seen = std::tuple<int, int, CellValue, bool>;
    auto visitRows = [&](int firstRow, int lastRow) {
        std::vector<Seen> seen;
        sheet.forEachCell(firstRow, lastRow,
                          [&](int row, int col, const CellValue& value, const CellFormat& format) {
                              seen.emplace_back(row, col, value, format.bold.value_or(false));
                          });
        return seen;
    };
    EXPECT_EQ(visitRows(1, sheet::Worksheet::MaxRows),
              (std::vector<Seen>{{1, 3, CellValue::Text("заголовок"), false},
                                 {2, 1, CellValue{}, true},
                                 {2, 4, CellValue::Int(4), false},
                                 {5, 1, CellValue::Text("подвал"), false}}));
    EXPECT_EQ(visitRows(2, 4),
              (std::vector<Seen>{{2, 1, CellValue{}, true}, {2, 4, CellValue::Int(4), false}}));
    EXPECT_TRUE(visitRows(6, 100).empty());

    // The views show the same, the texts as they lie in the store with their index there.
    std::vector<Seen> viewed;
    sheet.forEachCellView(
        1, sheet::Worksheet::MaxRows, [&](int row, int col, const sheet::CellView& cell) {
            CellValue value;
            value.type = cell.type;
            value.number = cell.number;
            value.text = cell.text();
            if (cell.type == CellValue::Type::Text) {
                EXPECT_EQ(book.texts().text(cell.textId).data(), cell.text().data());
                EXPECT_EQ(cell.emptyText, cell.text().empty());
            }
            EXPECT_EQ(&cell.format, &book.formats()[cell.formatId]);
            viewed.emplace_back(row, col, value, cell.format.bold.value_or(false));
        });
    EXPECT_EQ(viewed, visitRows(1, sheet::Worksheet::MaxRows));
}

TEST(WorksheetCells, AViewTellsAnEmptyTextFromTheCellAlone) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet();
    sheet.setValue(1, 1, CellValue::Text(""));
    sheet.setValue(1, 2, CellValue::Text("Хлеб"));
    // One cell gets texts in turn, each put anew or as a text the workbook holds.
    const std::vector<std::pair<std::string, bool>> puts = {
        {"Хлеб", false}, {"", true}, {"Хлеб", true}, {"", false}, {"Соль", false}, {"", true}};
    for (const auto& [text, held] : puts) {
        SCOPED_TRACE("\"" + text + (held ? "\" held" : "\" new"));
        if (held) {
            ASSERT_TRUE(sheet.setHeldText(3, 1, text));
        } else {
            sheet.setText(3, 1, text);
        }
        int seen = 0;
        sheet.forEachCellView(3, 3, [&](int, int, const sheet::CellView& cell) {
            ++seen;
            EXPECT_EQ(cell.type, CellValue::Type::Text);
            EXPECT_EQ(cell.emptyText, text.empty());
            EXPECT_EQ(cell.text(), text);
        });
        EXPECT_EQ(seen, 1);
    }
    sheet.setValue(3, 1, CellValue::Int(2));
    sheet.forEachCellView(3, 3, [&](int, int, const sheet::CellView& cell) {
        EXPECT_EQ(cell.type, CellValue::Type::Int);
        EXPECT_FALSE(cell.emptyText);
        EXPECT_EQ(cell.text(), "");
    });
}

TEST(WorksheetMerges, ACellIsFoundInTheMergedRangeThatHoldsIt) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Лист1");
    EXPECT_EQ(sheet.mergeAt(1, 1), nullptr);
    sheet.merge({4, 2, 7, 3});
    sheet.merge({1, 1, 1, 5});
    const std::vector<std::tuple<int, int, const char*>> cells = {
        {1, 1, "A1:E1"}, {1, 5, "A1:E1"}, {1, 6, ""}, {2, 1, ""},    {4, 2, "B4:C7"},
        {7, 3, "B4:C7"}, {7, 4, ""},      {8, 2, ""}, {1000, 1, ""},
    };
    for (const auto& [row, col, merged] : cells) {
        const sheet::CellRange* found = sheet.mergeAt(row, col);
        EXPECT_EQ(found ? sheet::RangeAddress(*found) : "", merged) << row << "," << col;
    }
    // Merging one cell of the lower range undoes it: its rows hold no merged range any more.
    sheet.merge({5, 2, 5, 2});
    EXPECT_EQ(sheet.mergeAt(7, 3), nullptr);
    EXPECT_EQ(sheet.mergeAt(4, 2), nullptr);
    ASSERT_NE(sheet.mergeAt(1, 3), nullptr);
    // A range merged anew over the title replaces it.
    sheet.merge({1, 1, 2, 2});
    EXPECT_EQ(sheet.mergeAt(1, 5), nullptr);
    ASSERT_NE(sheet.mergeAt(2, 2), nullptr);
    EXPECT_EQ(sheet::RangeAddress(*sheet.mergeAt(2, 2)), "A1:B2");
}

// Ranges are found wherever they lie, a large one across many rows and columns as well as each
// of thousands of small ones, and merging over one replaces it alone.
TEST(WorksheetMerges, EveryRangeIsFoundAmongThousandsAndReplacedAlone) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Лист1");
    const sheet::CellRange large{250, 10, 600, 40};
    sheet.merge(large);
    std::vector<sheet::CellRange> small;
    for (int row = 1000; row < 65536 && small.size() < 5000; row += 2) {
        for (int col = 1 + row % 3; col + 1 <= 256 && small.size() < 5000; col += 37) {
            small.push_back({row, col, row + 1, col + 1});
            sheet.merge(small.back());
        }
    }
    ASSERT_EQ(sheet.merges().size(), small.size() + 1);
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{
             {250, 10}, {250, 40}, {600, 10}, {600, 40}, {256, 16}, {257, 17}, {512, 33}}) {
        ASSERT_NE(sheet.mergeAt(row, col), nullptr) << row << "," << col;
        EXPECT_EQ(*sheet.mergeAt(row, col), large) << row << "," << col;
    }
    for (const auto& [row, col] :
         std::vector<std::pair<int, int>>{{249, 10}, {601, 40}, {250, 9}, {600, 41}, {999, 1}}) {
        EXPECT_EQ(sheet.mergeAt(row, col), nullptr) << row << "," << col;
    }
    for (const sheet::CellRange& range : small) {
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{
                 {range.row1, range.col1}, {range.row2, range.col2}, {range.row1, range.col2}}) {
            ASSERT_NE(sheet.mergeAt(row, col), nullptr) << row << "," << col;
            EXPECT_EQ(*sheet.mergeAt(row, col), range);
        }
        EXPECT_EQ(sheet.mergeAt(range.row1, range.col2 + 1), nullptr);
    }
    // One cell merged inside the large range undoes it and no other.
    sheet.merge({400, 20, 400, 20});
    EXPECT_EQ(sheet.mergeAt(250, 10), nullptr);
    EXPECT_EQ(sheet.merges(), small);
    EXPECT_EQ(*sheet.mergeAt(small.back().row2, small.back().col2), small.back());
    EXPECT_FALSE(sheet.belowMerges(small.back().row2));
    EXPECT_TRUE(sheet.belowMerges(small.back().row2 + 1));
}

// A workbook filled under a memory limit refuses the cell that takes it past the limit, as
// memory run out, and takes cells again once the limit is lifted.
TEST(WorkbookMemory, ACellPastTheLimitIsRefusedUntilTheLimitIsLifted) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Лист1");
    book.limitMemory(std::size_t(1) << 20);
    int row = 1;
    auto fill = [&] {
        for (; row <= sheet::Worksheet::MaxRows; ++row)
            sheet.setNumber(row, 256, CellValue::Type::Int, row);
    };
    EXPECT_THROW(fill(), std::bad_alloc);
    // A row of 256 cells takes 3 KB: the limit holds a few hundred of them.
    EXPECT_GT(row, 200);
    EXPECT_LT(row, 400);
    EXPECT_EQ(sheet.value(row - 1, 256), CellValue::Int(row - 1));
    EXPECT_THROW(sheet.setText(row + 1, 256, "Хлеб"), std::bad_alloc);
    book.limitMemory(std::nullopt);
    sheet.setNumber(60000, 256, CellValue::Type::Int, 1);
    sheet.setText(60001, 1, "Хлеб");
    EXPECT_EQ(sheet.value(60001, 1), CellValue::Text("Хлеб"));
}

}  // namespace
