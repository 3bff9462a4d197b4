/*
 * Checks the import of goods from database tables, from splitting the typed path to filling the
 * list. The steps depend on their order: ConnectDatabase takes the folder part of the path,
 * OpenDatabaseTable runs a select on the table part, and ImportDatabaseRows then walks the open
 * query and asks two callbacks for the field positions. Most tests share a fixture whose list
 * already holds five old entries, so they can tell a replaced list from an untouched one. A
 * failing step must leave that list as it was.
 */
#include <gtest/gtest.h>

#include "goods/DatabaseImport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "tests/database/TableWriters.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

// The source literals are UTF-8 while the test tables hold Windows-1251 bytes. Expected values are
// written as plain UTF-8, so the tests also cover the conversion made on reading.
std::string Cp1251(const char* utf8) {
    return UnicodeToCp1251(QString::fromUtf8(utf8));
}

// The window's connection and query and the goods list, with a folder of tables: goods.db
// (Paradox, Windows-1251) and empty.db.
class DatabaseImport : public ::testing::Test {
protected:
    // D and Q are given the same database name; the tests never hand D to Q directly.
    DatabaseImport() {
        D.SetDatabaseName("devod");
        D.SetDriverName("STANDARD");
        Q.SetDatabaseName("devod");
        std::vector<ParadoxColumn> columns = {{Cp1251("Товар"), pxfAlpha, 30},
                                              {Cp1251("Цена"), pxfNumber, 8},
                                              {"Note", pxfAlpha, 10}};
        // The Note column is text on purpose: "1,5", "2" and "4" convert to prices under Russian
        // settings, and the "x" in the third row does not. Tests that take position 2 rely on
        // these values and on the row order.
        WriteParadoxTable(dir.file("goods.db"), 1251, columns,
                          {{Cp1251("Молоко"), 60.5, std::string("1,5")},
                           {Cp1251("Хлеб белый"), 25.0, std::string("2")},
                           {Cp1251("Соль"), 12.0, std::string("x")},
                           {Cp1251("Сахар"), 80.0, std::string("4")}});
        WriteParadoxTable(dir.file("empty.db"), 1251, columns, {});
        // Five old entries are one more than the four rows of goods.db, so entry 4 shows what
        // happens past the new Count.
        for (int i = 0; i < 5; ++i) {
            list->Names[i] = "old " + std::to_string(i);
            list->Prices[i] = 100 + i;
        }
        list->Count = 5;
    }

    std::string table(const std::string& name) const { return dir.file(name).string(); }

    // Connect and open steps, then the import with fixed positions.
    void importTable(const std::string& path, int name, int price) {
        // A failed ASSERT here leaves only importTable; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(ConnectDatabase(D, "STANDARD", path));
        OpenDatabaseTable(Q, path);
        ImportDatabaseRows(
            Q, *list, [=] { return name; }, [=] { return price; });
    }

    // Russian settings give the decimal comma that the number texts here depend on. Members are
    // destroyed in reverse order, so Q goes before D, and both go before the folder whose tables
    // they read.
    FormatSettingsGuard settings{FormatSettings::Russian()};
    TempDir dir;
    Database D;
    Query Q;
    std::unique_ptr<Goods> list = std::make_unique<Goods>();
};

TEST(DatabasePath, SplitAtTheLastSeparator) {
    struct Case {
        std::string path;
        std::string paramLine;
        std::string sql;
    };
    // The cut is at the last "/": what precedes it becomes the path and the rest the table, so
    // "/a/b/c.db" gives "/a/b" and "c.db". Without a "/" the whole text is the path and the table
    // name is empty, which also happens with backslashes. Blanks are kept where they stand.
    const Case cases[] = {
        {"/Shop/goods.db", "path=/Shop", "select * from goods.db"},
        {"/goods.db", "path=", "select * from goods.db"},
        {"/a/b/c.db", "path=/a/b", "select * from c.db"},
        {"goods.db", "path=goods.db", "select * from "},
        {"/Shop/", "path=/Shop", "select * from "},
        {"", "path=", "select * from "},
        {" /Shop/ goods.db ", "path= /Shop", "select * from  goods.db "},
        {"C:\\Shop\\goods.db", "path=C:\\Shop\\goods.db", "select * from "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DatabasePath split = SplitDatabasePath(c.path);
        EXPECT_EQ(PathParamLine(split), c.paramLine);
        EXPECT_EQ(SelectStatement(split), c.sql);
    }
}

TEST_F(DatabaseImport, ConnectStep) {
    struct Case {
        std::string driver;
        std::string path;
        bool connects;
    };
    // Only "STANDARD" with an existing folder connects. The bare "goods.db" fails because, having
    // no separator, it is taken as the folder itself.
    const Case cases[] = {
        {"STANDARD", table("goods.db"), true},    {"STANDARD", table("missing/goods.db"), false},
        {"SYBASE", table("goods.db"), false},     {"INFORMIX", table("goods.db"), false},
        {"ORACLE", table("goods.db"), false},     {"MSSQL", table("goods.db"), false},
        {"SQL Server", table("goods.db"), false}, {"DB2", table("goods.db"), false},
        {"", table("goods.db"), false},           {"typed text", table("goods.db"), false},
        {"STANDARD", "goods.db", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver + " " + c.path);
        // Connected to the folder with the query open, as after a browse.
        ASSERT_TRUE(ConnectDatabase(D, "STANDARD", table("goods.db")));
        OpenDatabaseTable(Q, table("goods.db"));

        EXPECT_EQ(ConnectDatabase(D, c.driver, c.path), c.connects);
        EXPECT_FALSE(Q.Active()) << "the connect step disconnects first";
        EXPECT_EQ(D.Connected(), c.connects);
        // The driver name is stored even when the connection is refused.
        EXPECT_EQ(D.DriverName(), c.driver);
        if (c.connects) {
            // Exactly one line is expected although the loop has connected before, so each connect
            // replaces the parameters instead of adding to them. A refused one leaves them empty.
            EXPECT_EQ(D.Params(), std::vector<std::string>{"path=" + dir.path().string()});
        } else {
            EXPECT_TRUE(D.Params().empty());
        }
    }
}

TEST_F(DatabaseImport, OpenStepAndFieldNames) {
    // Asking for field names before a query is open gives an empty list, not an error.
    EXPECT_TRUE(QueryFieldNames(Q).empty());
    ASSERT_TRUE(ConnectDatabase(D, "STANDARD", table("goods.db")));
    OpenDatabaseTable(Q, table("goods.db"));
    EXPECT_EQ(Q.SQL(), std::vector<std::string>{"select * from goods.db"});
    EXPECT_EQ(QueryFieldNames(Q), (std::vector<std::string>{"Товар", "Цена", "Note"}));

    // Both paths lie in an existing folder, so connecting succeeds and the error comes only on
    // opening. On the first pass the query was open before; it must end up closed, with no field
    // names left from goods.db.
    for (const std::string& path : {table(""), table("missing.db")}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(ConnectDatabase(D, "STANDARD", path));
        EXPECT_THROW(OpenDatabaseTable(Q, path), EDatabaseError);
        EXPECT_FALSE(Q.Active());
        EXPECT_TRUE(QueryFieldNames(Q).empty());
    }
}

TEST_F(DatabaseImport, CyrillicParadoxTable) {
    importTable(table("goods.db"), 0, 1);
    ASSERT_EQ(list->Count, 4);
    EXPECT_EQ(list->Names[0], "Молоко");
    EXPECT_EQ(list->Names[1], "Хлеб белый");
    EXPECT_EQ(list->Names[3], "Сахар");
    EXPECT_EQ(list->Prices[0], 60.5);
    EXPECT_EQ(list->Prices[3], 80);
    EXPECT_EQ(list->Names[4], "old 4") << "entries past Count stay";
    // The import leaves the query at its end, so another import would need the table opened again.
    EXPECT_TRUE(Q.Eof());
}

TEST_F(DatabaseImport, CyrillicDbaseTable) {
    WriteDbaseTable(dir.file("goods.dbf"), "LDID/201",
                    {{Cp1251("ТОВАР"), 'C', 30}, {"PRICE", 'N', 10, 2}},
                    {{Cp1251("Гречка"), 95.9}, {Cp1251("Рис"), 70.0}});
    importTable(table("goods.dbf"), 0, 1);
    ASSERT_EQ(list->Count, 2);
    EXPECT_EQ(list->Names[0], "Гречка");
    EXPECT_EQ(list->Prices[0], 95.9);
    EXPECT_EQ(list->Names[1], "Рис");
    EXPECT_EQ(list->Names[2], "old 2");
}

// A table without rows is a successful import, so Count drops to 0, whereas an error would leave
// it at 5.
TEST_F(DatabaseImport, TableWithNoRows) {
    importTable(table("empty.db"), 0, 1);
    EXPECT_EQ(list->Count, 0);
    EXPECT_EQ(list->Names[0], "old 0");
}

TEST_F(DatabaseImport, SameFieldForNameAndPrice) {
    importTable(table("goods.db"), 1, 1);
    ASSERT_EQ(list->Count, 4);
    EXPECT_EQ(list->Names[0], "60,5");
    EXPECT_EQ(list->Prices[0], 60.5);
    EXPECT_EQ(list->Names[1], "25");
}

TEST_F(DatabaseImport, PriceThatIsNoNumber) {
    try {
        importTable(table("goods.db"), 0, 2);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'x' is not a valid floating point value");
    }
    // The rows with "1,5" and "2" convert before "x" fails, yet neither reaches the list: nothing
    // may be stored until every row has been read.
    EXPECT_EQ(list->Count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->Names[i], "old " + std::to_string(i));
        EXPECT_EQ(list->Prices[i], 100 + i);
    }
}

TEST_F(DatabaseImport, FieldPositionOutsideTheTable) {
    struct Case {
        int name;
        int price;
        std::string message;
    };
    // Positions count from 0 and the table has three fields, so 3 is the first one past the end.
    // The message carries the offending position, whether it was asked for the name or the price.
    const Case cases[] = {
        {-1, 1, "List index out of bounds (-1)"},
        {0, -1, "List index out of bounds (-1)"},
        {0, 3, "List index out of bounds (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            importTable(table("goods.db"), c.name, c.price);
            ADD_FAILURE() << "no error";
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_EQ(list->Count, 5);
        EXPECT_EQ(list->Names[0], "old 0");
        EXPECT_EQ(list->Prices[0], 100);
    }
}

TEST_F(DatabaseImport, PositionsReadAgainForEveryRow) {
    ASSERT_TRUE(ConnectDatabase(D, "STANDARD", table("goods.db")));
    OpenDatabaseTable(Q, table("goods.db"));
    int nameAsks = 0, priceAsks = 0;
    // The name position alternates 0, 2, 0, 2, so the second and fourth names come from Note ("2"
    // and "4"). The "x" of the third row is never read. The price callback counts its calls and
    // returns 1 through the comma operator; each callback must be called once per row.
    ImportDatabaseRows(
        Q, *list, [&] { return nameAsks++ % 2 == 0 ? 0 : 2; }, [&] { return priceAsks++, 1; });
    EXPECT_EQ(nameAsks, 4);
    EXPECT_EQ(priceAsks, 4);
    EXPECT_EQ(list->Names[0], "Молоко");
    EXPECT_EQ(list->Names[1], "2");
    EXPECT_EQ(list->Names[2], "Соль");
    EXPECT_EQ(list->Names[3], "4");
}

TEST_F(DatabaseImport, MissingTable) {
    // Connecting succeeds although the table does not exist, as only the open step looks for it.
    ASSERT_TRUE(ConnectDatabase(D, "STANDARD", table("missing.db")));
    EXPECT_THROW(OpenDatabaseTable(Q, table("missing.db")), EDatabaseError);
    EXPECT_EQ(list->Count, 5);
    EXPECT_EQ(list->Names[0], "old 0");
}

TEST_F(DatabaseImport, TableOfASeveralTablesFile) {
    auto file = dir.file("shop.sqlite");
    WriteSqliteDatabase(file, {"create table first (name text, price real)",
                               "insert into first values ('Чай', 150.25)",
                               "create table second (name text, price text)",
                               "insert into second values ('Кофе', '310,5')",
                               "insert into second values ('Какао', '99')"});
    // The SQLite file stands in the place of a folder: the last "/" splits the path into the file
    // and the table "second". Its prices are text, so "310,5" also passes through the conversion
    // with a decimal comma, and the row of "first" must not appear.
    importTable(file.string() + "/second", 0, 1);
    ASSERT_EQ(list->Count, 2);
    EXPECT_EQ(list->Names[0], "Кофе");
    EXPECT_EQ(list->Prices[0], 310.5);
    EXPECT_EQ(list->Names[1], "Какао");
    EXPECT_EQ(D.Params(), std::vector<std::string>{"path=" + file.string()});
}

}  // namespace
