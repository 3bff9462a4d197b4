/*
 * Checks Database, which connects a driver to a folder or file, and Query, which opens one table
 * of it with a "select * from" statement. ShopFolder supplies small Paradox tables, Connect
 * performs the usual set-up and ErrorOf turns an exception into its message. The tests fix the
 * rules that tie the two classes together: settings are locked while a connection or query is
 * open, opening a query connects its database, and disconnecting or destroying the database closes
 * its queries.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "database/Database.h"
#include "database/Query.h"
#include "platform/Exception.h"
#include "tests/database/TableWriters.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kAccessSample = TETRAD_FIXTURE_DIR "/testodbc.mdb";

// A folder with a Paradox table goods.db (Name, Price; two rows) and an empty one empty.db.
struct ShopFolder {
    TempDir dir;
    ShopFolder() {
        std::vector<ParadoxColumn> columns = {{"Name", pxfAlpha, 20}, {"Price", pxfNumber, 8}};
        WriteParadoxTable(dir.file("goods.db"), 1251, columns,
                          {{std::string("Bread"), 25.5}, {std::string("Milk"), 60.0}});
        // The same columns without rows, for telling an empty table from a closed query: its
        // fields exist although there is nothing to read.
        WriteParadoxTable(dir.file("empty.db"), 1251, columns, {});
    }
    std::string path() const { return dir.path().string(); }
};

// The order matters: driver and parameters may change only while the database is disconnected, so
// connecting comes last and the caller must pass a disconnected database. Clearing the parameters
// first keeps an earlier path from staying in the list.
void Connect(Database& db, const std::string& driver, const std::string& path) {
    db.SetDriverName(driver);
    db.ClearParams();
    db.AddParam("path=" + path);
    db.SetConnected(true);
}

// Catches the common base class, so it serves both database and list index errors. Without an
// exception it returns a plain text that matches none of the expected messages, which makes the
// failed comparison easy to read.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "no error";
}

TEST(Database, DriverNames) {
    ShopFolder shop;
    struct Case {
        std::string driver;
        bool connects;
    };
    // Letter case does not matter, but otherwise the name must match exactly: "standard" connects,
    // while "STANDARD " with its trailing blank does not. Names of other database systems are
    // refused just like an empty name.
    const Case cases[] = {
        {"STANDARD", true},  {"standard", true}, {"MSACCESS", true}, {"SYBASE", false},
        {"INFORMIX", false}, {"ORACLE", false},  {"MSSQL", false},   {"SQL Server", false},
        {"DB2", false},      {"", false},        {"PARADOX", false}, {"STANDARD ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        Database db;
        if (c.connects) {
            Connect(db, c.driver, shop.path());
            EXPECT_TRUE(db.Connected());
        } else {
            EXPECT_THROW(Connect(db, c.driver, shop.path()), EDatabaseError);
            // A refused connection must leave the database disconnected.
            EXPECT_FALSE(db.Connected());
        }
    }
}

TEST(Database, PathsThatConnect) {
    ShopFolder shop;
    WriteSqliteDatabase(shop.dir.file("shop.sqlite"), {"create table t (a)"});
    struct Case {
        const char* title;
        std::string driver;
        std::string path;
        bool connects;
    };
    // What a path may be depends on the driver. STANDARD takes a folder or an SQLite file,
    // MSACCESS a folder or an Access file, and neither takes the other's file. A single Paradox
    // table is no database, since its folder plays that part. In the last case the text before the
    // zero byte is an existing folder, so code that stopped at the zero would wrongly connect.
    const Case cases[] = {
        {"a folder", "STANDARD", shop.path(), true},
        {"the root folder for an empty path", "STANDARD", "", true},
        {"a missing folder", "STANDARD", shop.path() + "/missing", false},
        {"an SQLite file", "STANDARD", shop.path() + "/shop.sqlite", true},
        {"a Paradox table is no folder", "STANDARD", shop.path() + "/goods.db", false},
        {"an Access file for STANDARD", "STANDARD", kAccessSample, false},
        {"an Access file", "MSACCESS", kAccessSample, true},
        {"a folder for MSACCESS", "MSACCESS", shop.path(), true},
        {"an SQLite file for MSACCESS", "MSACCESS", shop.path() + "/shop.sqlite", false},
        {"a path with a zero byte", "STANDARD", shop.path() + std::string("\0x", 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Database db;
        if (c.connects) {
            EXPECT_NO_THROW(Connect(db, c.driver, c.path));
        } else {
            EXPECT_THROW(Connect(db, c.driver, c.path), EDatabaseError);
        }
        EXPECT_EQ(db.Connected(), c.connects);
    }
}

TEST(Database, SettingsChangeOnlyWhileDisconnected) {
    ShopFolder shop;
    Database db;
    Connect(db, "STANDARD", shop.path());
    const std::string open = "Cannot perform this operation on an open database";
    EXPECT_EQ(ErrorOf([&] { db.ClearParams(); }), open);
    EXPECT_EQ(ErrorOf([&] { db.AddParam("path=/"); }), open);
    EXPECT_EQ(ErrorOf([&] { db.SetDriverName("MSACCESS"); }), open);
    EXPECT_EQ(ErrorOf([&] { db.SetDatabaseName("other"); }), open);
    // The refused calls must not have changed anything, so the list still has its single old entry
    // and the driver is the same.
    EXPECT_EQ(db.Params(), std::vector<std::string>{"path=" + shop.path()});
    EXPECT_EQ(db.DriverName(), "STANDARD");

    db.SetConnected(false);
    // Disconnecting a second time is allowed and has no effect.
    db.SetConnected(false);
    db.ClearParams();
    // Parameter names are compared without regard to letter case but as a whole: PATH answers to
    // "path", while "pat" finds nothing and gives an empty string.
    db.AddParam("PATH=" + shop.path());
    EXPECT_EQ(db.ParamValue("path"), shop.path());
    EXPECT_EQ(db.ParamValue("pat"), "");
    db.SetConnected(true);
    EXPECT_TRUE(db.Connected());
}

TEST(Query, StatementsAndTableNames) {
    ShopFolder shop;
    std::filesystem::create_directory(shop.dir.file("inner"));
    // A real table one level down. The statement naming inner/goods.db must therefore fail because
    // of the form of the name and not because the file is missing.
    WriteParadoxTable(shop.dir.file("inner/goods.db"), 1251, {{"Name", pxfAlpha, 10}}, {});
    struct Case {
        const char* title;
        std::vector<std::string> sql;
        bool opens;
    };
    // After "select * from " with one blank, everything is taken literally as the name of one
    // table directly in the folder. A second blank makes the name " goods.db", and a where clause
    // becomes part of a file name that does not exist. Names that lead out of the folder or below
    // it are refused.
    const Case cases[] = {
        {"the statement", {"select * from goods.db"}, true},
        {"keywords in capitals", {"SELECT * FROM goods.db"}, true},
        {"no statement", {}, false},
        {"other columns", {"select Name from goods.db"}, false},
        {"other SQL", {"delete from goods.db"}, false},
        {"no table name", {"select * from "}, false},
        {"a blank before the name belongs to it", {"select * from  goods.db"}, false},
        {"the rest is one name, never SQL", {"select * from goods.db where Price > 0"}, false},
        {"two lines", {"select * from", "goods.db"}, false},
        {"a name below the folder", {"select * from inner/goods.db"}, false},
        {"a name above the folder", {"select * from ../goods.db"}, false},
        {"the folder itself", {"select * from ."}, false},
        {"the folder above", {"select * from .."}, false},
        {"an absolute name", {"select * from /etc/passwd"}, false},
        {"a missing table", {"select * from missing.db"}, false},
        {"a folder as table", {"select * from inner"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Database db;
        Connect(db, "STANDARD", shop.path());
        Query q;
        q.SetDatabase(&db);
        for (const auto& line : c.sql)
            q.AddSQL(line);
        if (c.opens) {
            EXPECT_NO_THROW(q.Open());
        } else {
            EXPECT_THROW(q.Open(), EDatabaseError);
        }
        // A failed Open leaves the query inactive.
        EXPECT_EQ(q.Active(), c.opens);
    }
}

TEST(Query, FieldsAndListIndexError) {
    ShopFolder shop;
    Database db;
    Connect(db, "STANDARD", shop.path());
    Query q;
    q.SetDatabase(&db);
    // Before Open there are no fields, so even index 0 is out of bounds. The message repeats the
    // index asked for, negative ones included.
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_EQ(ErrorOf([&] { q.Fields(0); }), "List index out of bounds (0)");
    EXPECT_THROW(q.Fields(0), EListError);

    q.AddSQL("select * from goods.db");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Fields(0).FieldName(), "Name");
    EXPECT_EQ(q.Fields(1).FieldName(), "Price");
    EXPECT_EQ(ErrorOf([&] { q.Fields(2); }), "List index out of bounds (2)");
    EXPECT_EQ(ErrorOf([&] { q.Fields(-1); }), "List index out of bounds (-1)");

    // Closing drops the fields again, which brings back the state before Open.
    q.Close();
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_THROW(q.Fields(0), EListError);
}

TEST(Query, WalksTheRows) {
    ShopFolder shop;
    // Number texts follow the global format settings, so they are set to Russian for this test;
    // 25.5 then reads as "25,5". AsFloat gives the number itself.
    FormatSettingsGuard russian(FormatSettings::Russian());
    Database db;
    Connect(db, "STANDARD", shop.path());
    Query q;
    q.SetDatabase(&db);
    q.AddSQL("select * from goods.db");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "Bread");
    EXPECT_EQ(q.Fields(1).AsString(), "25,5");
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "Milk");
    EXPECT_DOUBLE_EQ(q.Fields(1).AsFloat(), 60);
    // Eof turns true only when Next steps past the last row, not when that row is reached. A loop
    // that tests Eof before each row therefore sees both rows.
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "") << "no current row: empty values";
    EXPECT_EQ(q.Fields(1).AsFloat(), 0);
    // Next beyond the end is allowed and changes nothing.
    q.Next();
    EXPECT_TRUE(q.Eof());

    q.Close();
    // AddSQL appends a line. Without clearing, the new statement would follow the old one and the
    // two lines together would not open.
    q.ClearSQL();
    q.AddSQL("select * from empty.db");
    q.Open();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldCount(), 2);
}

TEST(Query, ClosedByDisconnectAndByNewSql) {
    ShopFolder shop;
    Database db;
    Connect(db, "STANDARD", shop.path());
    Query first, second;
    for (Query* q : {&first, &second}) {
        q->SetDatabase(&db);
        q->AddSQL("select * from goods.db");
        q->Open();
    }
    // Disconnecting closes every query opened on the database, here both of them, and their fields
    // go with them.
    db.SetConnected(false);
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(first.FieldCount(), 0);

    first.Open();
    EXPECT_TRUE(db.Connected()) << "opening a query connects its database";
    // Any change of the statement closes the query, even an empty line. The line still counts,
    // which makes two.
    first.AddSQL("");
    EXPECT_FALSE(first.Active());
    EXPECT_EQ(first.SQL().size(), 2u);
}

TEST(Query, FindsItsDatabaseByName) {
    ShopFolder shop;
    Query q;
    q.SetDatabaseName("devod");
    q.AddSQL("select * from goods.db");
    // No database has this name yet. The lookup happens at Open, so setting an unknown name
    // beforehand is no error.
    EXPECT_EQ(ErrorOf([&] { q.Open(); }), "Database not found: 'devod'");
    {
        // Lives in an inner block so that it is destroyed while the query is still open.
        Database db;
        // Names are matched without regard to letter case: the query asks for "devod". The name is
        // set before connecting because it is locked afterwards.
        db.SetDatabaseName("DEVOD");
        Connect(db, "STANDARD", shop.path());
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), "Bread");
        EXPECT_EQ(ErrorOf([&] { q.SetDatabaseName("other"); }),
                  "Cannot perform this operation on an open dataset");
    }
    EXPECT_FALSE(q.Active()) << "a destroyed database closes its queries";
    // The destroyed database can no longer be found by name, so opening fails as it did at the
    // start.
    EXPECT_THROW(q.Open(), EDatabaseError);
}

}  // namespace
