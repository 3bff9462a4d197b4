#include <gtest/gtest.h>

#include "database/AccessFile.h"
#include "database/Database.h"
#include "database/DatabaseTables.h"
#include "database/Query.h"
#include "platform/Exception.h"
#include "tests/database/TableReading.h"
#include "tests/database/TableWriters.h"
#include "tests/support/TempDir.h"

namespace {

// The sample Access database that set-up brings: one table FPdev (id, UserName, InstEmail).
const std::filesystem::path kSample = TETRAD_FIXTURE_DIR "/testodbc.mdb";

TEST(AccessFile, TheSampleDatabase) {
    ASSERT_TRUE(std::filesystem::exists(kSample)) << "run scripts/setup";
    EXPECT_TRUE(IsAccessFile(kSample));
    EXPECT_EQ(AccessTables(kSample), std::vector<std::string>{"FPdev"});
    EXPECT_EQ(DatabaseFileTables(kSample.string()), std::vector<std::string>{"FPdev"});

    auto table = OpenAccessTable(kSample, "FPdev");
    EXPECT_EQ(FieldNamesOf(*table), (std::vector<std::string>{"id", "UserName", "InstEmail"}));
    EXPECT_EQ(table->fields()[0].type, FieldType::Number);
    EXPECT_EQ(table->fields()[1].type, FieldType::Text);
    auto rows = ReadAllRows(*table);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(std::get<double>(rows[0][0]), 1);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), "Michael Van Canneyt");
    EXPECT_EQ(std::get<std::string>(rows[7][2]), "jmaebe@mail.dma.be");
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(std::holds_alternative<double>(rows[i][0]));
        EXPECT_GT(std::get<double>(rows[i][0]), 0);
        ASSERT_TRUE(std::holds_alternative<std::string>(rows[i][1]));
        EXPECT_FALSE(std::get<std::string>(rows[i][1]).empty());
    }
    EXPECT_THROW(OpenAccessTable(kSample, "fpdev"), EDatabaseError);
    EXPECT_THROW(OpenAccessTable(kSample, "MSysObjects"), EDatabaseError);
}

TEST(AccessFile, OtherFilesAreNoAccessDatabase) {
    TempDir dir;
    WriteSqliteDatabase(dir.file("s.mdb"), {"create table t (a)"});
    for (const auto& file :
         {dir.file("s.mdb"), dir.write("t.mdb", "Standard Jet DB"),
          dir.write("z.mdb", std::string(4096, '\0')), dir.file("missing.mdb")}) {
        SCOPED_TRACE(file.string());
        EXPECT_FALSE(IsAccessFile(file));
        EXPECT_TRUE(AccessTables(file).empty());
        EXPECT_THROW(OpenAccessTable(file, "t"), EDatabaseError);
    }
}

TEST(AccessFile, ThroughTheLayer) {
    struct Case {
        const char* title;
        std::string driver;
        std::string path;
        std::string table;
        bool opens;
    };
    const Case cases[] = {
        {"the file and its table", "MSACCESS", kSample.string(), "FPdev", true},
        {"the folder and the file of one table", "MSACCESS", kSample.parent_path().string(),
         "testodbc.mdb", true},
        {"the file through STANDARD", "STANDARD", kSample.parent_path().string(), "testodbc.mdb",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Database db;
        db.SetDriverName(c.driver);
        db.AddParam("path=" + c.path);
        db.SetConnected(true);
        Query q;
        q.SetDatabase(&db);
        q.AddSQL("select * from " + c.table);
        if (c.opens) {
            q.Open();
            ASSERT_EQ(q.FieldCount(), 3);
            EXPECT_EQ(q.Fields(1).FieldName(), "UserName");
            EXPECT_FALSE(q.Eof());
        } else {
            EXPECT_THROW(q.Open(), EDatabaseError);
        }
    }
}

}  // namespace
