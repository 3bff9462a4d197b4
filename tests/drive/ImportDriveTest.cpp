/*
 * Runs an application's goods import from text, spreadsheet and SQLite sources by scripted
 * commands, and checks the exact lines it prints back. A test writes its source into a TempDir,
 * joins commands with newlines and hands them to RunStarted, whose returned lines hold the output
 * of the show commands mixed, in order, with messages, errors and questions. State such as the
 * goods list carries over between commands of one script but not between RunStarted calls, so a
 * test of what survives a second import must put both imports in one script. The three source
 * builders share a signature, which lets later tests run the same check over the formats from a
 * table.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/CodePage.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/drive/Drive.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ImportDrive, TextFile) {
    TempDir dir;
    // The blank line between the goods is skipped without taking a number, so Молоко is listed as
    // 1, not 2. The price is written with a decimal comma and shown with a point: 25,5 becomes
    // 25.5.
    const std::string good = dir.write("good.txt", "Хлеб | 25,5\r\n\r\nМолоко|60\r\n").string();
    // The first line is valid and the second is not, because a decimal point is refused here. If
    // the import kept what it had read before the error, Соль would show up in the second listing.
    const std::string bad = dir.write("bad.txt", "Соль|12\nЧай|1.5\n").string();
    EXPECT_EQ(
        RunStarted(dir, "file " + good + "\nclick txtReviewB\nshow txtE\nclick expTXTdxfCB\n" +
                            "show goods\nshow GdxfCB\nset txtE " + bad +
                            "\nclick expTXTdxfCB\nshow goods\n"),
        (Lines{"txtE text=" + good + " enabled=1", "Count 2", "0\tХлеб\t25.5", "1\tМолоко\t60",
               "GdxfCB text=Генератор enabled=1",
               "error: '1.5' is not a valid floating point value.", "Count 2", "0\tХлеб\t25.5",
               "1\tМолоко\t60"}));
}

TEST(ImportDrive, SpreadsheetFile) {
    TempDir dir;
    sheet::Workbook book;
    sheet::Worksheet& prices = book.addSheet("Прайс");
    // Rows and columns count from 1: row 3 is the starting row that XLSRowE shows, and column 6 is
    // the letter F chosen in XLSRG. One price is stored as a double and the other as an integer,
    // so both kinds of cell are read.
    prices.setValue(3, 1, sheet::CellValue::Text("Хлеб"));
    prices.setValue(3, 6, sheet::CellValue::Double(25.5));
    prices.setValue(4, 1, sheet::CellValue::Text("Молоко"));
    prices.setValue(4, 6, sheet::CellValue::Int(60));
    const std::string path = dir.file("prices.xls").string();
    xls::SaveWorkbook(book, path);
    // The text abc is answered with a message and the field shows 3 again, so the import still
    // starts at the first filled row. The closing "show workbook" adds no line to the expected
    // output: without XLSChB checked, no workbook is left open.
    EXPECT_EQ(
        RunStarted(dir, "set excelE " + path +
                            "\nset XLSRowE abc\nchoose XLSRG F\nclick expXLSdxfCB\nshow XLSRowE\n"
                            "show goods\nshow GdxfCB\nshow workbook\n"),
        (Lines{"message: Неверный формат целого числа!", "XLSRowE text=3 enabled=1", "Count 2",
               "0\tХлеб\t25.5", "1\tМолоко\t60", "GdxfCB text=Генератор enabled=1"}));

    // Shown, the application stays with the workbook open after the import.
    const Lines shown = RunStarted(dir, "set excelE " + path +
                                            "\nchoose XLSRG F\ncheck XLSChB on\nclick expXLSdxfCB\n"
                                            "show workbook\n");
    // Stops the test before the indexing below if the output is too short. Lines after the third
    // are allowed and not compared.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "application 1 visible=1 alerts=1 workbooks=1");
    EXPECT_EQ(shown[1], "workbook 1 file=" + path + " changed=0");
    EXPECT_EQ(shown[2], "sheet 1 Прайс");

    // dir.file only names a path, so nothing exists there. This is a new run, hence the empty list
    // rather than the two goods imported above.
    const Lines missing = RunStarted(
        dir, "set excelE " + dir.file("none.xls").string() + "\nclick expXLSdxfCB\nshow goods\n");
    ASSERT_EQ(missing.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // wording of the error open.
    EXPECT_EQ(missing[0].rfind("error: ", 0), 0u);
    EXPECT_EQ(missing[1], "Count 0");
}

// An ASSERT macro needs a function returning void, and on failure it leaves only this helper; the
// calling test goes on, marked as failed.
void Execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

TEST(ImportDrive, DatabaseTable) {
    TempDir dir;
    const std::string shop = dir.file("shop.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(shop.c_str(), &db), SQLITE_OK);
    // The two tables share no column names, so a field list left over from the other table would
    // be noticed.
    Execute(db,
            "create table goods(id integer, name text, price real);"
            "insert into goods values (1, 'Хлеб', 25.5), (2, 'Молоко', 60);"
            "create table staff(surname text, salary real, room integer);"
            "insert into staff values ('Иванов', 1000, 12);");
    sqlite3_close(db);

    // All steps run in one script because each depends on what the previous ones left. After the
    // second browse nameCB still has the text "name" but index -1, so the import fails on the
    // index and the first goods stay. Choosing room and surname then gives one item priced 12,
    // which shows that fields are taken by choice and not by column position.
    const Lines lines = RunStarted(
        dir, "file " + shop +
                 "\nanswer goods\nclick dbReviewB\nshow dbE\nshow nameCB\n"
                 "choose nameCB name\nchoose priceCB price\nclick expDBdxfCB\nshow goods\n"
                 // A second browse rebuilds the lists with nothing selected.
                 "file " +
                 shop +
                 "\nanswer staff\nclick dbReviewB\nshow nameCB\nclick expDBdxfCB\nshow goods\n"
                 "choose priceCB room\nchoose nameCB surname\nclick expDBdxfCB\nshow goods\n"
                 // A cancelled browse lists the same fields again.
                 "file cancel\nclick dbReviewB\nshow priceCB\n"
                 // A cancelled table choice leaves the path and makes no connection.
                 "file " +
                 shop +
                 "\nanswer cancel\nclick dbReviewB\nshow dbE\n"
                 "set CB\nclick expDBdxfCB\n"
                 "set nameCB\nclick expDBdxfCB\n");
    // The question and choose lines appear three times for four browses: the one cancelled at the
    // file stage never gets as far as asking for a table.
    EXPECT_EQ(lines, (Lines{"question: Выберите таблицу",
                            "choose: goods|staff",
                            "dbE text=" + shop + "/goods enabled=1",
                            "nameCB text= enabled=1 index=-1 items=id|name|price",
                            "Count 2",
                            "0\tХлеб\t25.5",
                            "1\tМолоко\t60",
                            "question: Выберите таблицу",
                            "choose: goods|staff",
                            "nameCB text=name enabled=1 index=-1 items=surname|salary|room",
                            "error: List index out of bounds (-1)",
                            "Count 2",
                            "0\tХлеб\t25.5",
                            "1\tМолоко\t60",
                            "Count 1",
                            "0\tИванов\t12",
                            "priceCB text=room enabled=1 index=-1 items=surname|salary|room",
                            "question: Выберите таблицу",
                            "choose: goods|staff",
                            "dbE text=" + shop + "/staff enabled=1",
                            "message: Указан неправильный путь к файлу базы данных!",
                            "message: Неправильно указаны поля данных таблицы!"}));
}

// A source of `count` items "item0", "item1", ... priced 1, 2, ..., in each of the three formats;
// the item `bad`, if any, priced with the text "x".
std::string TextSource(const TempDir& dir, int count, int bad) {
    std::string bytes;
    // A `bad` of -1 equals no index, which is how callers ask for a source without a faulty item.
    // With count 7 and bad 4, the fifth line is "item4|x".
    for (int i = 0; i < count; ++i)
        bytes += "item" + std::to_string(i) + "|" + (i == bad ? "x" : std::to_string(i + 1)) + "\n";
    // The name carries the count but not `bad`, so two sources of the same format and count need
    // separate folders.
    return dir.write("goods" + std::to_string(count) + ".txt", bytes).string();
}

std::string SpreadsheetSource(const TempDir& dir, int count, int bad) {
    sheet::Workbook book;
    sheet::Worksheet& prices = book.addSheet("Прайс");
    for (int i = 0; i < count; ++i) {
        // Data starts at row 3, where the import begins unless told otherwise. Scripts using this
        // source choose no XLSRG letter, so the price must stay in column 2, the default.
        prices.setValue(3 + i, 1, sheet::CellValue::Text("item" + std::to_string(i)));
        prices.setValue(3 + i, 2,
                        i == bad ? sheet::CellValue::Text("x") : sheet::CellValue::Int(i + 1));
    }
    const std::string path = dir.file("goods" + std::to_string(count) + ".xls").string();
    xls::SaveWorkbook(book, path);
    return path;
}

std::string DatabaseSource(const TempDir& dir, int count, int bad) {
    const std::string path = dir.file("goods" + std::to_string(count) + ".sqlite").string();
    sqlite3* db = nullptr;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The recursive query yields i from 0 to count - 1: for 7 it stops once i < 6 fails. The text
    // 'x' can be stored in a real column because SQLite keeps text it cannot convert. With a
    // single table in the file, browsing asks no question, so scripts need no answer line.
    const std::string sql =
        "create table goods(name text, price real);"
        "insert into goods with recursive n(i) as (select 0 union all select i + 1 from n "
        "where i < " +
        std::to_string(count - 1) + ") select 'item' || i, case i when " + std::to_string(bad) +
        " then 'x' else i + 1 end from n;";
    Execute(db, sql.c_str());
    sqlite3_close(db);
    return path;
}

TEST(ImportDrive, AListCutAtItsCapacityIsReported) {
    struct Import {
        const char* source;
        std::string (*write)(const TempDir&, int, int);
        std::string commands;  // PATH stands for the source's path
    };
    const Import imports[] = {
        {"text file", TextSource, "set txtE PATH\nclick expTXTdxfCB\n"},
        {"spreadsheet", SpreadsheetSource, "set excelE PATH\nclick expXLSdxfCB\n"},
        {"database table", DatabaseSource,
         "file PATH\nclick dbReviewB\nchoose nameCB name\nchoose priceCB price\n"
         "click expDBdxfCB\n"},
    };
    for (const Import& import : imports) {
        // The pair straddles the limit: 10000 items fit without a message, while 10001 lose only
        // the last one, item10000.
        for (int count : {10000, 10001}) {
            SCOPED_TRACE(std::string(import.source) + ", " + std::to_string(count) + " items");
            TempDir dir;
            std::string commands = import.commands;
            const std::string path = import.write(dir, count, -1);
            // Replaces each PATH in turn until none is found, so the path put in must not itself
            // contain that word.
            for (size_t at; (at = commands.find("PATH")) != std::string::npos;)
                commands.replace(at, 4, path);
            const Lines expected =
                count > 10000
                    ? Lines{"message: Файл содержит больше 10000 товаров: загружены первые 10000.",
                            "Count 10000", "9999\titem9999\t10000"}
                    : Lines{"Count 10000", "9999\titem9999\t10000"};
            Lines lines = RunStarted(dir, commands + "show goods\n");
            // The list's lines but its last one say nothing more.
            ASSERT_GE(lines.size(), 10001u);
            // Removes the 9999 lines of items 0 to 9998. What remains is the message, if there is
            // one, then the count and item 9999.
            lines.erase(lines.end() - 10000, lines.end() - 1);
            EXPECT_EQ(lines, expected);
        }
    }
}

// The 255-character limit of a goods text file's parts counts characters of UTF-8 and bytes of
// Windows-1251: a name of 128 Cyrillic letters imports from either; a price past the limit is
// an error naming its line.
TEST(ImportDrive, TextPartsCountCharacters) {
    TempDir dir;
    // Я takes two bytes in UTF-8, so the name is 256 bytes but 128 characters: a limit counted in
    // bytes would reject it.
    std::string name;
    for (int i = 0; i < 128; ++i)
        name += "Я";
    const std::pair<std::string, Lines> cases[] = {
        {name + "|1\n", {"Count 1", "0\t" + name + "\t1"}},
        {UnicodeToCp1251(QString::fromStdString(name)) + "|1\n", {"Count 1", "0\t" + name + "\t1"}},
        {"Хлеб|1\n" + name + "|" + std::string(256, '2') + "\n",
         {"error: Строка 2 файла товаров: цена длиннее 255 символов.", "Count 0"}},
    };
    // The same file is rewritten for each case. In the last one the valid first line is not kept
    // either, hence Count 0.
    for (const auto& [bytes, shown] : cases) {
        SCOPED_TRACE(shown[0]);
        const std::string path = dir.write("goods.txt", bytes).string();
        EXPECT_EQ(RunStarted(dir, "set txtE " + path + "\nclick expTXTdxfCB\nshow goods\n"), shown);
    }
}

// An import that fails part-way, at its fifth item of seven, changes nothing: the list, its
// Count and the Generator button stay as they were, right after start and over an earlier list.
TEST(ImportDrive, AFailedImportChangesNothing) {
    struct Import {
        const char* source;
        std::string path;
        std::string commands;  // PATH stands for the source's path
        std::string error;
    };
    // One folder serves all the sources, whose file names differ, and both runs of each case read
    // the same file.
    TempDir dir;
    const std::string earlier = dir.write("earlier.txt", "Хлеб|25,5\nМолоко|60\n").string();
    const std::string notANumber = "error: 'x' is not a valid floating point value.";
    const Import imports[] = {
        {"text file", TextSource(dir, 7, 4), "set txtE PATH\nclick expTXTdxfCB\n", notANumber},
        {"spreadsheet", SpreadsheetSource(dir, 7, 4), "set excelE PATH\nclick expXLSdxfCB\n",
         notANumber},
        {"database table", DatabaseSource(dir, 7, 4),
         "file PATH\nclick dbReviewB\nchoose nameCB name\nchoose priceCB price\n"
         "click expDBdxfCB\n",
         notANumber},
        {"text file with a line without separator",
         dir.write("broken.txt", "item0|1\nitem1|2\nitem2|3\nitem3|4\nitem4\nitem5|6\n").string(),
         "set txtE PATH\nclick expTXTdxfCB\n",
         "error: Строка 5 файла товаров: нет разделителя «|» между наименованием и ценой."},
    };
    for (const Import& import : imports) {
        SCOPED_TRACE(import.source);
        std::string commands = import.commands;
        for (size_t at; (at = commands.find("PATH")) != std::string::npos;)
            commands.replace(at, 4, import.path);
        // In a fresh run the button starts disabled and must stay so. The next run imports the
        // earlier list first, which prints nothing, so the error is still the first line.
        EXPECT_EQ(RunStarted(dir, commands + "show goods\nshow GdxfCB\n"),
                  (Lines{import.error, "Count 0", "GdxfCB text=Генератор enabled=0"}));
        EXPECT_EQ(RunStarted(dir, "set txtE " + earlier + "\nclick expTXTdxfCB\n" + commands +
                                      "show goods\nshow GdxfCB\n"),
                  (Lines{import.error, "Count 2", "0\tХлеб\t25.5", "1\tМолоко\t60",
                         "GdxfCB text=Генератор enabled=1"}));
    }
}

// The database browse accepts only a file that exists: a name of none is not taken, and the
// path and the field lists stay as they were.
TEST(ImportDrive, TheDatabaseBrowseTakesOnlyAFileThatExists) {
    TempDir dir;
    const std::string shop = DatabaseSource(dir, 2, -1);
    const std::string missing = dir.file("missing.sqlite").string();
    // The first browse fills in the path and the fields, giving the refused second one something
    // to disturb. dbE shows the bare path, without a table name, because the file has just one
    // table.
    EXPECT_EQ(
        RunStarted(dir, "file " + shop + "\nclick dbReviewB\nfile " + missing +
                            "\nclick dbReviewB\nshow dbE\nshow nameCB\n"),
        (Lines{"unanswered: open " + missing + " (no such file)", "dbE text=" + shop + " enabled=1",
               "nameCB text= enabled=1 index=-1 items=name|price"}));
}

}  // namespace
