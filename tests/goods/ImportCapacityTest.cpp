/*
 * Runs one table of item counts through three import routes, each behind a function of the same
 * signature that writes its own source into a temporary directory and then imports it. The sources
 * share one numbering, item i at price i + 1, so a single set of checks on the last kept entry
 * serves them all. Each combination of route and count gets a new directory and a new list, so no
 * run sees another's leftovers.
 */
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
#include "spreadsheet/Component.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/database/TableWriters.h"
#include "tests/support/TempDir.h"

// The three imports at the goods list's capacity: a source of Capacity items fills the list,
// one item more is cut at the capacity and the import says so.

namespace {

// Each import over a source it writes of `count` items "item0", "item1", ... priced 1, 2, ...
using CountedImport = ImportOutcome (*)(const TempDir& dir, int count, Goods& list);

ImportOutcome FromText(const TempDir& dir, int count, Goods& list) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "item" + std::to_string(i) + "|" + std::to_string(i + 1) + "\n";
    return ImportGoodsText(dir.write("goods.txt", bytes).string(), list, FormatSettings::Russian());
}

ImportOutcome FromSpreadsheet(const TempDir& dir, int count, Goods& list) {
    sheet::Workbook book;
    sheet::Worksheet& prices = book.addSheet("Прайс");
    // Rows start at 3, the start row handed to the import below, with names in column 1 and prices
    // in column 2: item 0 lands in row 3 at price 1.
    for (int i = 0; i < count; ++i) {
        prices.setValue(3 + i, 1, sheet::CellValue::Text("item" + std::to_string(i)));
        prices.setValue(3 + i, 2, sheet::CellValue::Double(i + 1));
    }
    const std::string path = dir.file("goods.xls").string();
    xls::SaveWorkbook(book, path);
    RegisterSpreadsheetComponent();
    return ImportGoodsFromSpreadsheet({path, 3, 2, false}, list);
}

ImportOutcome FromDatabase(const TempDir& dir, int count, Goods& list) {
    const auto file = dir.file("goods.sqlite");
    // The recursion starts at 0 and goes on while i < count - 1. For a count of 3 that is i < 2,
    // which gives the rows 0, 1 and 2. The first row comes without a condition, so count must be
    // at least 1.
    WriteSqliteDatabase(file,
                        {"create table goods (name text, price real)",
                         "insert into goods with recursive n(i) as (select 0 union all "
                         "select i + 1 from n where i < " +
                             std::to_string(count - 1) + ") select 'item' || i, i + 1 from n"});
    Database database;
    database.SetDatabaseName("capacity");
    Query query;
    query.SetDatabaseName("capacity");
    // A failed connection throws, so it shows up as its own error and not as a wrong item count
    // further on.
    if (!ConnectDatabase(database, "STANDARD", file.string())) throw std::runtime_error("connect");
    OpenDatabaseTable(query, file.string());
    return ImportDatabaseRows(
        query, list, [] { return 0; }, [] { return 1; });
}

TEST(ImportCapacity, AFullListIsCompleteAndOneItemMoreIsCut) {
    const std::pair<const char*, CountedImport> imports[] = {{"text file", FromText},
                                                             {"spreadsheet", FromSpreadsheet},
                                                             {"database table", FromDatabase}};
    struct Case {
        int count;
        ImportOutcome outcome;
        int listed;
    };
    const Case cases[] = {{3, ImportOutcome::Complete, 3},
                          {Goods::Capacity, ImportOutcome::Complete, Goods::Capacity},
                          {Goods::Capacity + 1, ImportOutcome::CutAtCapacity, Goods::Capacity}};
    for (const auto& [source, import] : imports) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source) + ", " + std::to_string(c.count) + " items");
            TempDir dir;
            auto list = std::make_unique<Goods>();
            EXPECT_EQ(import(dir, c.count, *list), c.outcome);
            // A wrong count ends the test here, because the next two lines index by it.
            ASSERT_EQ(list->Count, c.listed);
            EXPECT_EQ(list->Names[c.listed - 1], "item" + std::to_string(c.listed - 1));
            // Item i costs i + 1, so the entry at listed - 1 costs exactly listed: of 3 items the
            // last is "item2" at price 3. After a cut this also shows that the surplus item at the
            // end was the one dropped.
            EXPECT_EQ(list->Prices[c.listed - 1], c.listed);
        }
    }
}

}  // namespace
