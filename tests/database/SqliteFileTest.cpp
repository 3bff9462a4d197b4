/*
 * Writes small databases into a temporary folder and reads them back at three levels: the
 * functions for one SQLite file, the table list of the layer above, and a Query on a Database.
 * Each test builds its own Shop, so the tests share no state. OpenSqliteTable gives the fields
 * first and the rows one by one after that; a refusal at any level is an EDatabaseError.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "database/Database.h"
#include "database/DatabaseTables.h"
#include "database/Query.h"
#include "database/SqliteFile.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "tests/database/TableReading.h"
#include "tests/database/TableWriters.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

// An SQLite database of two tables, under a Paradox table's extension.
struct Shop {
    // Must stay before `file`, whose initialiser calls it: members are initialised in the order of
    // declaration.
    TempDir dir;
    std::filesystem::path file = dir.file("shop.db");
    Shop() {
        WriteSqliteDatabase(
            file,
            {
                "create table \"Товары\" (\"Название\" text, \"Цена\" real, \"Кол\" integer, "
                "\"Когда\" date, \"Данные\" blob)",
                "insert into \"Товары\" values ('Молоко', 60.5, 3, '2024-01-05', x'cceeebeeeaee')",
                "insert into \"Товары\" values (null, null, null, null, null)",
                "create table \"it's \"\"quoted\"\"\" (a)",
                "insert into \"it's \"\"quoted\"\"\" values (1)",
            });
    }
};

TEST(SqliteFile, ToldApartByItsHeader) {
    Shop shop;
    EXPECT_TRUE(IsSqliteFile(shop.file));
    // Fifteen bytes: the signature of an SQLite file has a sixteenth, a zero, so this file ends
    // one byte short of it.
    auto text = shop.dir.write("short.db", "SQLite format 3");
    EXPECT_FALSE(IsSqliteFile(text));
    WriteParadoxTable(shop.dir.file("paradox.db"), 1251, {{"Name", pxfAlpha, 10}}, {});
    EXPECT_FALSE(IsSqliteFile(shop.dir.file("paradox.db")));
    EXPECT_FALSE(IsSqliteFile(shop.dir.file("missing.db")));
}

TEST(SqliteFile, ValuesAndTheirKinds) {
    Shop shop;
    auto table = OpenSqliteTable(shop.file, "Товары");
    EXPECT_EQ(FieldNamesOf(*table),
              (std::vector<std::string>{"Название", "Цена", "Кол", "Когда", "Данные"}));
    // A column declared `date` has numeric affinity in SQLite, which still keeps a text that is no
    // number as text. So the fourth field is a Number while its value below is a string: the kind
    // has to be taken from each value.
    const std::vector<FieldType> types = {FieldType::Text, FieldType::Number, FieldType::Number,
                                          FieldType::Number, FieldType::Text};
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(table->fields()[i].type, types[i]) << i;

    auto rows = ReadAllRows(*table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "Молоко");
    EXPECT_EQ(std::get<double>(rows[0][1]), 60.5);
    EXPECT_EQ(std::get<double>(rows[0][2]), 3);
    EXPECT_EQ(std::get<std::string>(rows[0][3]), "2024-01-05");
    EXPECT_EQ(std::get<std::string>(rows[0][4]), "Молоко") << "Windows-1251 bytes converted";
    for (const auto& value : rows[1])
        EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
}

TEST(SqliteFile, TablesByName) {
    Shop shop;
    // The order is that of creation; sorted by bytes, the name with the ASCII letters would come
    // first.
    EXPECT_EQ(SqliteTables(shop.file), (std::vector<std::string>{"Товары", "it's \"quoted\""}));
    EXPECT_EQ(DatabaseFileTables(shop.file.string()), SqliteTables(shop.file));
    auto quoted = ReadAllRows(*OpenSqliteTable(shop.file, "it's \"quoted\""));
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(std::get<double>(quoted[0][0]), 1);
    // None of these is in the list above. SQLite folds case for ASCII letters only, so the
    // lower-case Cyrillic name is another name. The one with a semicolon must be looked up whole
    // as a name, not run as SQL.
    for (const char* name : {"", "товары", "sqlite_master", "Товары; drop table x", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(OpenSqliteTable(shop.file, name), EDatabaseError);
    }
    EXPECT_TRUE(DatabaseFileTables(shop.dir.write("t.txt", "text").string()).empty());
}

// Through the layer: a "path=" naming the file opens its tables by name; a "path=" naming its
// folder opens a file of one table through that table and refuses a file of several.
TEST(SqliteFile, ThroughTheLayer) {
    Shop shop;
    WriteSqliteDatabase(shop.dir.file("one.sqlite"), {"create table goods (name text, price real)",
                                                      "insert into goods values ('Хлеб', 25.5)"});
    struct Case {
        const char* title;
        std::string path;
        std::string table;
        std::string firstName;  // empty: the open fails
    };
    // With the file as the path, the name after `from` is a table; with the folder, it is a file.
    // The last case mixes the two: one.sqlite holds a table called goods, none called one.sqlite.
    const Case cases[] = {
        {"a table of the file", shop.file.string(), "Товары", "Молоко"},
        {"the file's only table", shop.dir.path().string(), "one.sqlite", "Хлеб"},
        {"a file of several tables as a table file", shop.dir.path().string(), "shop.db", ""},
        {"a missing table of the file", shop.file.string(), "goods", ""},
        {"a table file name inside the file", shop.dir.file("one.sqlite").string(), "one.sqlite",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Database db;
        db.SetDriverName("STANDARD");
        db.AddParam("path=" + c.path);
        // Stands outside the check for an exception, so connecting must succeed even where the
        // open is to fail.
        db.SetConnected(true);
        Query q;
        q.SetDatabase(&db);
        q.AddSQL("select * from " + c.table);
        if (c.firstName.empty()) {
            EXPECT_THROW(q.Open(), EDatabaseError);
        } else {
            q.Open();
            EXPECT_EQ(q.Fields(0).AsString(), c.firstName);
        }
    }
}

// Reads to the last row, since a refusal may come at the open or at a later row, and returns its
// text. Without a refusal it records a failure and returns an empty text.
std::string ReadError(const std::filesystem::path& file, const std::string& table,
                      std::chrono::milliseconds timeLimit = SqliteTimeLimit) {
    try {
        auto reader = OpenSqliteTable(file, table, timeLimit);
        std::vector<FieldValue> row(reader->fields().size());
        while (reader->next(row)) {
        }
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "reading " << table << " did not fail";
    return {};
}

// A schema may make every row cost a value of hundreds of megabytes, or seconds of work: the
// table is refused with the layer's error instead, and the program goes on.
TEST(SqliteFile, TablesThatCostTooMuchAreRefused) {
    TempDir dir;
    const auto heavy = WriteHostileFixture(dir.path(), "heavy.sqlite");
    const std::string tooMuch = "»: таблица требует слишком много памяти или времени.";
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SqliteTables(heavy), std::vector<std::string>{"g"});
    EXPECT_EQ(ReadError(heavy, "g"),
              "Не удалось прочитать базу данных «" + heavy.string() + tooMuch);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

    // Each value some megabytes of work, within the length limit: the time limit stops it.
    const auto slow = dir.file("slow.sqlite");
    // The column is virtual, so its value is worked out on reading and the database itself is
    // quick to make. For an even n, 900000 zero bytes become 1800000 hex digits and then 3600000
    // letters, of which the row keeps just the length. An odd n takes one byte more, so the
    // argument changes from row to row.
    WriteSqliteDatabase(slow,
                        {"create table s (n integer)",
                         "with recursive c(n) as (select 1 union all select n + 1 from c "
                         "where n < 5000) insert into s (n) select n from c",
                         "alter table s add column w integer generated always as "
                         "(length(replace(hex(zeroblob(900000 + n % 2)), '0', 'ab'))) virtual"});
    constexpr std::chrono::milliseconds limit{200};
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadError(slow, "s", limit),
              "Не удалось прочитать базу данных «" + slow.string() + tooMuch);
    EXPECT_LT(std::chrono::steady_clock::now() - started, limit + std::chrono::seconds(10));

    // After both refusals an ordinary table must still read to its end.
    Shop shop;
    EXPECT_EQ(ReadAllRows(*OpenSqliteTable(shop.file, "Товары")).size(), 2u);
}

TEST(SqliteFile, FilesThatAreNotRegularAreNoDatabase) {
    TempDir dir;
    const auto started = std::chrono::steady_clock::now();
    for (const SpecialFile& special : MakeSpecialFiles(dir.path(), "data", ".db")) {
        SCOPED_TRACE(special.kind);
        EXPECT_FALSE(IsSqliteFile(special.path));
        EXPECT_TRUE(DatabaseFileTables(special.path.string()).empty());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
