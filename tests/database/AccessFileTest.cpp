/*
 * Reads Access databases directly, through AccessTables and OpenAccessTable, and through the
 * Database and Query layer. The sample from set-up serves as the sound file, both for its contents
 * and as proof that reading still works after a damaged one. Files that are not Access databases
 * are told apart from damaged ones: the former yield an empty table list, the latter an
 * EDatabaseError with a message that names the file. Two tests also measure time, because the
 * danger there is a call that does not return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

#include "database/AccessFile.h"
#include "database/Database.h"
#include "database/DatabaseTables.h"
#include "database/Query.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "tests/database/TableReading.h"
#include "tests/database/TableWriters.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SpecialFiles.h"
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
    // Numbers of this table come back as double, also the whole ones of id; the checks below rely
    // on that when they take the value out of the variant.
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
    // Table names are matched with their case, and the catalog table MSysObjects cannot be opened
    // as data.
    EXPECT_THROW(OpenAccessTable(kSample, "fpdev"), EDatabaseError);
    EXPECT_THROW(OpenAccessTable(kSample, "MSysObjects"), EDatabaseError);
}

TEST(AccessFile, OtherFilesAreNoAccessDatabase) {
    TempDir dir;
    WriteSqliteDatabase(dir.file("s.mdb"), {"create table t (a)"});
    // The extension alone proves nothing. Here it is on a SQLite database, on a text with the
    // signature's words but no database around them, on a page of zeros, and on a file that does
    // not exist. Listing the tables of each is no error and gives none, while opening one throws.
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
    // With MSACCESS the path may be the database file, with a table of it in the query, or the
    // folder, with the file's name in the place of the table; the latter finds the file's one
    // table. STANDARD does not open such a file even when it is named the same way.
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
        // Connecting succeeds in all three cases; a file that the driver cannot read shows up at
        // q.Open().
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

// Runs the action and returns the message of the EDatabaseError it must throw. Finishing without
// an error is recorded as a failure and gives an empty text; an exception of another type is not
// caught here and fails the test by itself.
std::string DatabaseError(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no database error";
    return {};
}

// mdbtools crashes or loops on these: the reader process takes the fall, the program gets the
// layer's error at once, or once the time it waits for the reader is out, and reads a sound
// database right after.
TEST(AccessFile, DamagedDatabasesGiveTheLayersErrorAndTheProgramGoesOn) {
    // Handed to the listing that would loop forever, so that the test waits for a third of a
    // second and not for the usual time.
    constexpr std::chrono::milliseconds limit{300};
    TempDir dir;
    const auto nullColumns = WriteHostileFixture(dir.path(), "null_columns.mdb");
    const auto propsHang = WriteHostileFixture(dir.path(), "kkd_props_hang.mdb");
    const std::string damaged = "»: файл повреждён.";
    const auto started = std::chrono::steady_clock::now();

    // Its catalog reads; the table whose columns cannot be read does not.
    const std::vector<std::string> tables = AccessTables(nullColumns);
    // Makes sure that the error below comes from the table's columns and not from a catalog that
    // lacks the table.
    ASSERT_NE(std::find(tables.begin(), tables.end(), "MSysQueries"), tables.end());
    EXPECT_EQ(DatabaseError([&] { OpenAccessTable(nullColumns, "MSysQueries"); }),
              "Не удалось прочитать базу данных «" + nullColumns.string() + damaged);
    // The library loops in its property reader while it lists the tables.
    EXPECT_EQ(DatabaseError([&] { AccessTables(propsHang, limit); }),
              "Не удалось прочитать базу данных «" + propsHang.string() + damaged);
    // Covers both damaged files. The five seconds on top of the limit leave room for a slow
    // machine and still catch a wait that is not cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - started, limit + std::chrono::seconds(5));

    EXPECT_EQ(AccessTables(kSample), std::vector<std::string>{"FPdev"});
    EXPECT_EQ(ReadAllRows(*OpenAccessTable(kSample, "FPdev")).size(), 8u);
}

TEST(AccessFile, FilesThatAreNotRegularAreNoAccessDatabase) {
    TempDir dir;
    const auto started = std::chrono::steady_clock::now();
    for (const SpecialFile& special : MakeSpecialFiles(dir.path(), "data", ".mdb")) {
        SCOPED_TRACE(special.kind);
        EXPECT_FALSE(IsAccessFile(special.path));
        EXPECT_TRUE(AccessTables(special.path).empty());
        EXPECT_TRUE(DatabaseFileTables(special.path.string()).empty());
        EXPECT_THROW(OpenAccessTable(special.path, "t"), EDatabaseError);
    }
    // All the special files together must be refused within this time, so a call that waits on one
    // of them for data fails the test.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// The header of a Jet 3 file from offset 0x18 on is RC4-encrypted with a fixed key.
void CryptJet3Header(std::string& bytes) {
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    // RC4's key schedule. The state is built anew in each call, so two calls make the same key
    // stream; as the stream is applied with XOR, the second call undoes the first, and one
    // function serves to decrypt and to encrypt.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    // Covers 126 bytes, offsets 0x18 to 0x95. Whatever lies before or after stays as it was.
    for (int n = 0, i = 0, j = 0; n < 126; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        bytes[0x18 + n] = char(bytes[0x18 + n] ^ state[(state[i] + state[j]) & 0xFF]);
    }
}

// A Jet 3 database made under Russian settings says code page 1251 in its header, and its
// texts are Windows-1251 bytes: the sample with its header and one name patched so.
TEST(AccessFile, ReadsJet3TextsInTheCodePageOfTheHeader) {
    std::string bytes = ReadFileBytes(kSample);
    // The byte at 0x14 holds the version, 0 for Jet 3. The patching below fits that version's
    // header and its one-byte texts, so another sample has to stop the test here.
    ASSERT_EQ(bytes[0x14], 0) << "the sample is a Jet 3 database";
    CryptJet3Header(bytes);
    // The code page is a 16-bit number with the low byte first: 1251 is 0x04E3, so 0xE3 goes to
    // 0x3C and 0x04 to 0x3D. The header must be decrypted before this and encrypted again after
    // it, or the reader would see other values.
    bytes[0x3C] = char(1251 & 0xFF);
    bytes[0x3D] = char(1251 >> 8);
    CryptJet3Header(bytes);
    const std::string latin = "Michael Van Canneyt";
    const std::string cyrillic = UnicodeToCp1251(QStringLiteral("Михаэль Ван Каннейт"));
    // Both names take 19 bytes, so replacing one with the other moves nothing else in the file and
    // the offsets stored in its pages stay right.
    ASSERT_EQ(cyrillic.size(), latin.size());
    // The search goes on from the same place, which ends because the Cyrillic bytes do not contain
    // the Latin name.
    for (std::size_t at = bytes.find(latin); at != std::string::npos; at = bytes.find(latin, at))
        bytes.replace(at, latin.size(), cyrillic);
    TempDir dir;
    const auto patched = dir.write("russian.mdb", bytes);

    const auto rows = ReadAllRows(*OpenAccessTable(patched, "FPdev"));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), "Михаэль Ван Каннейт");
    EXPECT_EQ(std::get<std::string>(rows[7][2]), "jmaebe@mail.dma.be");
}

}  // namespace
