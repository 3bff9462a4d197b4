#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "database/Database.h"
#include "database/Query.h"
#include "goods/DatabaseImport.h"
#include "goods/SpreadsheetImport.h"
#include "goods/TextImport.h"
#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/database/TableWriters.h"
#include "tests/support/TempDir.h"

// The three imports over sources of counted items: at the goods list's capacity a source of
// Capacity items fills the list, one item more is cut at the capacity and the import says so;
// a source that fails part-way changes nothing.

namespace {

// Each import over a source it writes of `count` items "item0", "item1", ... priced 1, 2, ...,
// but for the item `bad`, if any, whose price is the text "x".
using CountedImport = ImportOutcome (*)(const TempDir& dir, int count, Goods& list, int bad);

std::string PriceText(int item, int bad) {
    return item == bad ? "x" : std::to_string(item + 1);
}

ImportOutcome FromText(const TempDir& dir, int count, Goods& list, int bad) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "item" + std::to_string(i) + "|" + PriceText(i, bad) + "\n";
    return ImportGoodsText(dir.write("goods.txt", bytes).string(), list, FormatSettings::Russian());
}

ImportOutcome FromSpreadsheet(const TempDir& dir, int count, Goods& list, int bad) {
    sheet::Workbook book;
    sheet::Worksheet& prices = book.addSheet("Прайс");
    for (int i = 0; i < count; ++i) {
        prices.setValue(3 + i, 1, sheet::CellValue::Text("item" + std::to_string(i)));
        prices.setValue(3 + i, 2,
                        i == bad ? sheet::CellValue::Text("x") : sheet::CellValue::Double(i + 1));
    }
    const std::string path = dir.file("goods.xls").string();
    xls::SaveWorkbook(book, path);
    RegisterSpreadsheetComponent();
    return ImportGoodsFromSpreadsheet({path, 3, 2, false}, list);
}

ImportOutcome FromDatabase(const TempDir& dir, int count, Goods& list, int bad) {
    const auto file = dir.file("goods.sqlite");
    WriteSqliteDatabase(file,
                        {"create table goods (name text, price real)",
                         "insert into goods with recursive n(i) as (select 0 union all "
                         "select i + 1 from n where i < " +
                             std::to_string(count - 1) + ") select 'item' || i, case i when " +
                             std::to_string(bad) + " then 'x' else i + 1 end from n"});
    Database database;
    database.SetDatabaseName("capacity");
    Query query;
    query.SetDatabaseName("capacity");
    if (!ConnectDatabase(database, "STANDARD", file.string())) throw std::runtime_error("connect");
    OpenDatabaseTable(query, file.string());
    return ImportDatabaseRows(
        query, list, [] { return 0; }, [] { return 1; });
}

const std::pair<const char*, CountedImport> kImports[] = {
    {"text file", FromText}, {"spreadsheet", FromSpreadsheet}, {"database table", FromDatabase}};

TEST(ImportCapacity, AFullListIsCompleteAndOneItemMoreIsCut) {
    struct Case {
        int count;
        ImportOutcome outcome;
        int listed;
    };
    const Case cases[] = {{3, ImportOutcome::Complete, 3},
                          {Goods::Capacity, ImportOutcome::Complete, Goods::Capacity},
                          {Goods::Capacity + 1, ImportOutcome::CutAtCapacity, Goods::Capacity}};
    for (const auto& [source, import] : kImports) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source) + ", " + std::to_string(c.count) + " items");
            TempDir dir;
            auto list = std::make_unique<Goods>();
            EXPECT_EQ(import(dir, c.count, *list, -1), c.outcome);
            ASSERT_EQ(list->Count, c.listed);
            EXPECT_EQ(list->Names[c.listed - 1], "item" + std::to_string(c.listed - 1));
            EXPECT_EQ(list->Prices[c.listed - 1], c.listed);
        }
    }
}

// A price that is no number in the fifth item of seven, over an earlier list of three: the
// list, its Count and every entry, stays as it was; a good source then replaces it whole.
TEST(ImportCapacity, AFailurePartWayChangesNothing) {
    for (const auto& [source, import] : kImports) {
        SCOPED_TRACE(source);
        TempDir dir;
        auto list = std::make_unique<Goods>();
        for (int i = 0; i < 3; ++i) {
            list->Names[i] = "old" + std::to_string(i);
            list->Prices[i] = 100 + i;
        }
        list->Count = 3;
        EXPECT_THROW(import(dir, 7, *list, 4), EConvertError);
        EXPECT_EQ(list->Count, 3);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(list->Names[i], i < 3 ? "old" + std::to_string(i) : "");
            EXPECT_EQ(list->Prices[i], i < 3 ? 100 + i : 0);
        }
        TempDir again;
        EXPECT_EQ(import(again, 4, *list, -1), ImportOutcome::Complete);
        ASSERT_EQ(list->Count, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(list->Names[i], "item" + std::to_string(i));
            EXPECT_EQ(list->Prices[i], i + 1);
        }
    }
}

}  // namespace
