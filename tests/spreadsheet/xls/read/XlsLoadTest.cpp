/*
 * Feeds xls::LoadWorkbook sound, altered and foreign files and checks the cells it gives or the
 * message it fails with. Most inputs start as a stream from our own writer, are changed record by
 * record through EditRecords, and are wrapped by ContainerFile into a compound file on disk. The
 * Excel 2 and Excel 4 streams are put together byte by byte and written without a container, and
 * other files come from LibreOffice. Where xlrd or LibreOffice can read the same bytes, their
 * answer is checked beside ours.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstring>
#include <functional>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xls/write/WorkbookWriter.h"
#include "tests/spreadsheet/xls/BiffBytes.h"
#include "tests/support/Readers.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

// Gives the message of the EOleException that loading ends with. An exception of another type
// passes through and fails the test; a load that succeeds is recorded as a failure, and the empty
// string returned lets the caller's remaining checks run.
std::string LoadError(const std::string& path) {
    try {
        xls::LoadWorkbook(path);
    } catch (const EOleException& error) {
        return error.Message();
    }
    ADD_FAILURE() << "opening " << path << " did not fail";
    return {};
}

// A compound file holding `stream` as its workbook stream.
std::filesystem::path ContainerFile(const TempDir& dir, const std::string& name,
                                    const std::string& stream) {
    const auto path = dir.file(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    xls::WriteCompoundFile(file, path.string(), stream);
    // Closing writes out what is still buffered, so it has to come before anyone reads the path.
    std::fclose(file);
    return path;
}

// The sound stream that the refusal cases alter. Its text cells matter: they give the records of
// type 0x00FD that one case turns into something else.
std::string NotebookStream() {
    sheet::Workbook book;
    auto& s = book.addSheet("Январь");
    s.setValue(1, 1, CellValue::Text("Январь"));
    s.setValue(3, 1, CellValue::Date(38355));
    s.setValue(3, 3, CellValue::Int(3));
    return xls::WriteWorkbookStream(book);
}

// Puts a record back as it was. An EditRecords callback returns the bytes that take the record's
// place, so adding to this result inserts records after it, and returning an empty string drops
// the record.
std::string Unchanged(const BiffRecord& r) {
    return RecordBytes(r.type, r.body);
}

TEST(XlsLoad, FilesThatAreNoWorkbookAreRefusedNamingTheFile) {
    TempDir dir;
    const std::string good = NotebookStream();
    const auto whole = ContainerFile(dir, "good.xls", good);
    const std::string bytes = ReadFileBytes(whole);
    // A folder is there but holds no bytes to read, so the reason expected is that it is no
    // workbook, not that it is missing.
    std::filesystem::create_directory(dir.file("folder.xls"));
    // FILEPASS after the first BOF: the workbook is encrypted.
    auto withPassword = [](const BiffRecord& r) {
        // Offset 0 picks the BOF of the workbook globals alone; the BOF of the sheet lies further
        // on and stays as it is.
        return Unchanged(r) +
               (r.offset == 0 ? RecordBytes(0x002F, FromHex("00 00 01 02 03 04")) : "");
    };
    // A text cell of a sheet turned into a BOUNDSHEET.
    auto sheetListedInSheet = [](const BiffRecord& r) {
        return r.type == 0x00FD ? RecordBytes(0x0085, r.body) : Unchanged(r);
    };
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* why;
    };
    // The files are written while this list is built. For the cut stream, the last byte that is
    // not zero is the 0x0A opening the final EOF record; ending five bytes before it drops that
    // record and the tail of the one ahead, so the stream stops inside a record.
    const std::vector<Case> cases = {
        {"missing", dir.file("нет.xls"), "не найден"},
        {"folder", dir.file("folder.xls"), "не является книгой Excel"},
        {"empty", dir.write("empty.xls", ""), "не является книгой Excel"},
        {"text", dir.write("goods.xls", "Хлеб;12,50\nМолоко;40\n"), "не является книгой Excel"},
        {"truncated", dir.write("half.xls", bytes.substr(0, bytes.size() / 2)),
         "не является книгой Excel"},
        {"garbage stream", ContainerFile(dir, "garbage.xls", std::string(5000, '\x7F')),
         "не является книгой Excel"},
        {"cut stream",
         ContainerFile(dir, "cut.xls", good.substr(0, good.find_last_not_of('\0') - 5)),
         "не является книгой Excel"},
        {"password", ContainerFile(dir, "secret.xls", EditRecords(good, withPassword)), "паролем"},
        {"record of type 0 in a sheet",
         ContainerFile(dir, "type0.xls",
                       EditRecords(good,
                                   [](const BiffRecord& r) {
                                       // Zeros are accepted only as a tail after the last record,
                                       // as ZeroPaddingAfterTheLastRecordIsRead shows. A record of
                                       // type 0 after a sheet's DIMENSIONS, a stream of nothing
                                       // but zeros, and records that go on after eight zero bytes
                                       // are all refused.
                                       return Unchanged(r) +
                                              (r.type == 0x0200 ? RecordBytes(0, "\x01") : "");
                                   })),
         "не является книгой Excel"},
        {"zeros where the records should be",
         ContainerFile(dir, "zeros.xls", std::string(1 << 20, '\0')), "не является книгой Excel"},
        {"records after zero padding",
         ContainerFile(dir, "late.xls", good + std::string(8, '\0') + good),
         "не является книгой Excel"},
        {"sheet listed inside a sheet",
         ContainerFile(dir, "listed.xls", EditRecords(good, sheetListedInSheet)),
         "не является книгой Excel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = LoadError(c.path.string());
        // The message has to carry the whole path in quotes, whatever the reason is.
        EXPECT_NE(message.find("«" + c.path.string() + "»"), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
}

// Two sheets of values, written by our writer.
std::string TwoSheetStream() {
    sheet::Workbook book;
    auto& first = book.addSheet("Январь");
    first.setValue(1, 1, CellValue::Text("Январь"));
    first.setValue(5, 3, CellValue::Int(3));
    auto& second = book.addSheet("Февраль");
    second.setValue(2, 2, CellValue::Text("Февраль"));
    second.setValue(4, 4, CellValue::Double(2.5));
    return xls::WriteWorkbookStream(book);
}

// Holds the values of TwoSheetStream, so the two change together. The assertion on the count
// leaves this helper before a missing sheet is asked for.
void ExpectTwoSheetValues(const sheet::Workbook& book) {
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheet(0).value(1, 1), CellValue::Text("Январь"));
    EXPECT_EQ(book.sheet(0).value(5, 3), CellValue::Int(3));
    EXPECT_EQ(book.sheet(1).value(2, 2), CellValue::Text("Февраль"));
    EXPECT_EQ(book.sheet(1).value(4, 4), CellValue::Double(2.5));
}

TEST(XlsLoad, SheetsWithoutDimensionsAreRead) {
    TempDir dir;
    const auto path =
        ContainerFile(dir, "nodims.xls", EditRecords(TwoSheetStream(), [](const BiffRecord& r) {
                          // Dropping DIMENSIONS (0x0200) leaves the cell records as the only word
                          // on how far a sheet reaches.
                          return r.type == 0x0200 ? std::string() : Unchanged(r);
                      }));
    // The book that LoadWorkbook returns lives until this whole expression ends, so the reference
    // stays valid inside the helper.
    ExpectTwoSheetValues(*xls::LoadWorkbook(path.string()));
}

TEST(XlsLoad, ZeroPaddingAfterTheLastRecordIsRead) {
    TempDir dir;
    const auto path =
        ContainerFile(dir, "padded.xls", TwoSheetStream() + std::string(1 << 20, '\0'));
    ExpectTwoSheetValues(*xls::LoadWorkbook(path.string()));
}

TEST(XlsLoad, SubstreamsInsideASheetAreLeftOut) {
    // An embedded chart is a substream of its own inside the sheet's, with a DIMENSIONS
    // record and numbers of its own.
    const std::string chart =
        RecordBytes(0x0809, FromHex("00 06 20 00 BB 0D CC 07 00 00 00 00 06 00 00 00")) +
        RecordBytes(0x0200, FromHex("00 00 00 00 01 00 00 00 00 00 01 00 00 00")) +
        RecordBytes(0x0203, FromHex("00 00 00 00 0F 00 00 00 00 00 00 00 F0 3F")) +
        RecordBytes(0x000A, "");
    TempDir dir;
    const auto path =
        ContainerFile(dir, "chart.xls", EditRecords(TwoSheetStream(), [&](const BiffRecord& r) {
                          // The chart goes in before WINDOW2, after the cells of each sheet. Its
                          // NUMBER record puts 1 at row 0, column 0: taken for the sheet's own, it
                          // would replace the text in cell (1, 1), which the value check would
                          // show.
                          return r.type == 0x023E ? chart + Unchanged(r) : Unchanged(r);
                      }));
    const auto book = xls::LoadWorkbook(path.string());
    ExpectTwoSheetValues(*book);
    EXPECT_TRUE(book->sheet(0).value(1, 2).empty());
}

// A number in a date format past 31.12.9999 is no date: it reads as the number it is.
TEST(XlsLoad, DatesPastTheLastDayReadAsNumbers) {
    TempDir dir;
    sheet::Workbook book;
    auto& s = book.addSheet();
    // Day 2958465 is 31.12.9999, so 2958466 is the first day past the limit, while 2958465.5 is
    // noon of the last day and still a date. All the cells are written as dates without a format
    // of their own, so only the value tells the two results apart.
    s.setValue(1, 1, CellValue::Date(2958466));
    for (int row = 2; row <= 4000; ++row)
        s.setValue(row, 1, CellValue::Date(2958465.5));
    xls::SaveWorkbook(book, dir.file("late.xls").string());
    const auto read = xls::LoadWorkbook(dir.file("late.xls").string());
    EXPECT_EQ(read->sheet(0).value(1, 1), CellValue::Double(2958466));
    EXPECT_EQ(read->sheet(0).value(4000, 1), CellValue::Date(2958465.5));
}

// Ten bytes of a cell can refer to a string of 32767 characters: a file whose cells refer to
// more than 256 MiB of text in all is refused before it takes the time to copy it all.
TEST(XlsLoad, CellsReferringToTooMuchTextAreRefused) {
    // The limit of 256 MiB is 268,435,456 bytes: 9000 cells of 30000 characters refer to
    // 270,000,000 and 8000 to 240,000,000. Equal texts share one entry in the string table, so the
    // file itself stays small, and 30000 is within the 32767 characters a cell may hold.
    const std::string text(30000, 'x');
    auto save = [&](const std::filesystem::path& path, int rows) {
        sheet::Workbook book;
        auto& s = book.addSheet();
        for (int row = 1; row <= rows; ++row)
            s.setValue(row, 1, CellValue::Text(text));
        xls::SaveWorkbook(book, path.string());
    };
    TempDir dir;
    save(dir.file("many.xls"), 9000);  // 270 MB of text
    EXPECT_NE(LoadError(dir.file("many.xls").string()).find("листы файла слишком велики"),
              std::string::npos);
    save(dir.file("fewer.xls"), 8000);  // 240 MB
    const auto book = xls::LoadWorkbook(dir.file("fewer.xls").string());
    EXPECT_EQ(book->sheet(0).value(8000, 1), CellValue::Text(text));
}

// Four bytes, lowest first, as the file stores numbers. The braces make a string of exactly these
// characters, so zero bytes are kept.
std::string U32(std::uint32_t value) {
    return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// Two bytes, lowest first: 1251 is 0x04E3 and gives E3 04. Bits above the sixteenth are dropped.
std::string U16(unsigned value) {
    return std::string{char(value), char(value >> 8)};
}

// An Excel 2.x worksheet is a stream of its own, no compound file: read as xlrd reads it.
TEST(XlsLoad, ReadsAnExcel2WorksheetAsXlrdDoes) {
    // Cell records of this format begin with row and column, counted from 0, and three attribute
    // bytes in place of a two-byte format index.
    auto cell = [](unsigned row, unsigned col) {
        return U16(row) + U16(col) + FromHex("00 00 00");
    };
    // The CODEPAGE record (0x0042) comes before the label, whose four bytes mean Хлеб only in
    // Windows-1251. INTEGER, NUMBER and LABEL records follow, one to a row, the label with a
    // length of one byte.
    const std::string stream =
        RecordBytes(0x0009, FromHex("02 00 10 00")) + RecordBytes(0x0042, U16(1251)) +
        RecordBytes(0x0002, cell(0, 0) + U16(42)) +
        RecordBytes(0x0003, cell(1, 0) + FromHex("00 00 00 00 00 00 29 40")) +  // 12.5
        RecordBytes(0x0004, cell(2, 0) + "\x04" + "\xD5\xEB\xE5\xE1") +         // Хлеб
        RecordBytes(0x000A, "");
    TempDir dir;
    const auto path = dir.write("old.xls", stream);
    const auto book = xls::LoadWorkbook(path.string());
    ASSERT_EQ(book->sheetCount(), 1);
    EXPECT_EQ(book->sheet(0).value(1, 1), CellValue::Int(42));
    EXPECT_EQ(book->sheet(0).value(2, 1), CellValue::Double(12.5));
    EXPECT_EQ(book->sheet(0).value(3, 1), CellValue::Text("Хлеб"));

    // xlrd counts rows and columns from 0, so its "0,0" is our cell (1, 1). Each cell is an array
    // with the kind first and the value second.
    const QJsonObject read = ReadWithXlrd(path, true);
    EXPECT_EQ(read["biff"].toInt(), 20);
    const QJsonObject cells = read["sheets"].toArray()[0].toObject()["cells"].toObject();
    EXPECT_EQ(cells["0,0"].toArray()[1].toDouble(), 42);
    EXPECT_EQ(cells["1,0"].toArray()[1].toDouble(), 12.5);
    EXPECT_EQ(cells["2,0"].toArray()[1].toString(), QStringLiteral("Хлеб"));
}

// An Excel 4.0 workbook: one stream, each sheet's substream (its formats its own) inside the
// workbook's after a SHEETHEADER record, read as xlrd reads it; a chart is left out.
TEST(XlsLoad, ReadsAnExcel4WorkbookAsXlrdDoes) {
    // The second number tells the kind of substream: 0x0100 for the workbook, 0x0010 for a
    // worksheet and 0x0020 for a chart.
    auto bof = [](unsigned substream) {
        return RecordBytes(0x0409, U16(0) + U16(substream) + U16(0));
    };
    auto name = [](const std::string& cp1251) { return char(cp1251.size()) + cp1251; };
    const std::string eof = RecordBytes(0x000A, "");
    // Format 1 of the second sheet is a date; the first sheet has only General.
    const std::string xf = std::string(12, '\0');
    // In braces, 0 and 1 are two characters, not a count and a character. The second byte is the
    // number of the format, counted in the order of the sheet's FORMAT records: 0 is General, 1
    // the date format.
    const std::string dateXf = std::string{0, 1} + std::string(10, '\0');
    auto number = [](unsigned row, unsigned col, unsigned xfIndex, double value) {
        std::string bytes(8, '\0');
        // Copies the double as it lies in memory, which matches the file's byte order on a
        // little-endian machine.
        std::memcpy(bytes.data(), &value, 8);
        return RecordBytes(0x0203, U16(row) + U16(col) + U16(xfIndex) + bytes);
    };
    const std::string prices =  // «Прайс»: Хлеб 45.5
        bof(0x0010) + RecordBytes(0x041E, U16(0) + "\x07" + "General") + RecordBytes(0x0443, xf) +
        RecordBytes(0x0204, U16(0) + U16(0) + U16(0) + U16(4) + "\xD5\xEB\xE5\xE1") +
        number(0, 1, 0, 45.5) + eof;
    // The number refers to XF 1, the second XF of this sheet. Were the XF records of both sheets
    // counted together, XF 1 would be the plain one here and 38357 would read as a number. The
    // length byte "\x0A" stands in a literal of its own because the letters d after it would be
    // taken as further hex digits.
    const std::string stock =  // «Склад»: 05.01.2005 in a date format
        bof(0x0010) + RecordBytes(0x041E, U16(0) + "\x07" + "General") +
        RecordBytes(0x041E, U16(0) + "\x0A" + "dd.mm.yyyy") + RecordBytes(0x0443, xf) +
        RecordBytes(0x0443, dateXf) + number(0, 0, 1, 38357) + eof;
    const std::string chart = bof(0x0020) + number(0, 0, 0, 1) + eof;
    auto sheet = [&](const std::string& cp1251, const std::string& substream) {
        // The header gives the length of the substream that follows it directly, BOF and EOF
        // included.
        return RecordBytes(0x008F, U32(std::uint32_t(substream.size())) + name(cp1251)) + substream;
    };
    // SHEETSOFFSET gives the place of the first SHEETHEADER; BOUNDSHEET only the names.
    const std::string names = RecordBytes(0x0085, name("\xCF\xF0\xE0\xE9\xF1")) +
                              RecordBytes(0x0085, name("\xD1\xEA\xEB\xE0\xE4"));
    // The offset counts from the start of the stream: 16 bytes of BOF and CODEPAGE, 8 of the
    // SHEETSOFFSET record itself (a 4-byte header and a 4-byte number) and 20 of names make 44,
    // the size of the globals, where the first SHEETHEADER stands.
    const std::string start = bof(0x0100) + RecordBytes(0x0042, U16(1251));
    const std::string globals =
        start + RecordBytes(0x008E, U32(std::uint32_t(start.size() + 8 + names.size()))) + names;
    const std::string stream = globals + sheet("\xCF\xF0\xE0\xE9\xF1", prices) +
                               sheet("\xD1\xEA\xEB\xE0\xE4", stock) + eof;
    TempDir dir;
    const auto path = dir.write("book4.xls", stream);
    const auto book = xls::LoadWorkbook(path.string());
    ASSERT_EQ(book->sheetCount(), 2);
    EXPECT_EQ(book->sheet(0).name(), "Прайс");
    EXPECT_EQ(book->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(book->sheet(0).value(1, 2), CellValue::Double(45.5));
    EXPECT_EQ(book->sheet(1).name(), "Склад");
    EXPECT_EQ(book->sheet(1).value(1, 1), CellValue::Date(38357));

    const QJsonObject read = ReadWithXlrd(path, true);
    EXPECT_EQ(read["biff"].toInt(), 45);
    const QJsonArray sheets = read["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject()["name"].toString(), QStringLiteral("Прайс"));
    const QJsonObject first = sheets[0].toObject()["cells"].toObject();
    EXPECT_EQ(first["0,0"].toArray()[1].toString(), QStringLiteral("Хлеб"));
    EXPECT_EQ(first["0,1"].toArray()[1].toDouble(), 45.5);
    const QJsonObject second = sheets[1].toObject()["cells"].toObject();
    EXPECT_EQ(second["0,0"].toArray()[0].toInt(), 3);  // xlrd's XL_CELL_DATE
    EXPECT_EQ(second["0,0"].toArray()[1].toDouble(), 38357);

    // A chart among the sheets is left out.
    const std::string withChart =
        globals + sheet("\xCF\xF0\xE0\xE9\xF1", prices) + sheet("Chart", chart) + eof;
    // The globals are used again unchanged, so the second BOUNDSHEET still says «Склад» where the
    // SHEETHEADER says "Chart". The book must hold one sheet all the same.
    const auto charted = xls::LoadWorkbook(dir.write("chart4.xls", withChart).string());
    ASSERT_EQ(charted->sheetCount(), 1);
    EXPECT_EQ(charted->sheet(0).name(), "Прайс");
}

// The compound file format compares stream names without regard to letter case.
TEST(XlsLoad, ReadsAWorkbookStreamNamedInAnyCase) {
    TempDir dir;
    std::string bytes = ReadFileBytes(ContainerFile(dir, "good.xls", TwoSheetStream()));
    // Directory names are UTF-16, so each letter is followed by a zero byte; without the count of
    // 16 the literal would end at the first of them. The new name is as long as the old, so
    // nothing else in the file moves.
    const std::string name = std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const std::size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, name.size(), std::string("W\0O\0R\0K\0B\0O\0O\0K\0", 16));
    ExpectTwoSheetValues(*xls::LoadWorkbook(dir.write("upper.xls", bytes).string()));
}

// A file whose allocation table is damaged as other readers step over it: LibreOffice's .xls of
// nine sheets, each damage read as far as its chains go. The same file LibreOffice opens too.
TEST(XlsLoad, ReadsWhatTheChainsOfADamagedFileAllow) {
    TempDir dir;
    sheet::Workbook source;
    for (int n = 1; n <= 9; ++n) {
        auto& sheet = source.addSheet("Лист" + std::to_string(n));
        for (int row = 1; row <= 400; ++row) {
            sheet.setValue(row, 1, CellValue::Text("Товар " + std::to_string(n * 1000 + row)));
            sheet.setValue(row, 2, CellValue::Double(row * 1.5));
        }
    }
    const auto ours = dir.file("source.xls");
    xls::SaveWorkbook(source, ours.string());
    const auto converted = ConvertWithLibreOffice(ours, dir, "xls:MS Excel 97");
    if (!converted) GTEST_SKIP() << "soffice is not installed";
    const std::string good = *converted;

    // The file's allocation table and the chain of its Workbook stream (512-byte sectors).
    auto at = [](std::uint32_t sector) { return 512 + 512 * std::size_t(sector); };
    // The header counts the allocation sectors at 0x2C and lists the first 109 of them from 0x4C.
    // That list is enough for a file of up to about 7 MB, as 109 sectors of 128 entries cover
    // 13952 sectors.
    std::vector<std::uint32_t> fatSectors;
    for (std::uint32_t i = 0; i < Get32(good, 0x2C); ++i)
        fatSectors.push_back(Get32(good, 0x4C + 4 * i));
    // Place in the file of a sector's entry in the allocation table, 128 entries of four bytes to
    // a sector. For sector 300 it is entry 44 of the third allocation sector.
    auto fatAt = [&](std::uint32_t sector) {
        return at(fatSectors[sector / 128]) + 4 * (sector % 128);
    };
    const std::size_t directory = at(Get32(good, 0x30));
    std::size_t workbook = directory;
    // Directory entries are 128 bytes long. The assertion keeps the search within the first
    // directory sector, which holds four.
    while (std::string_view(good).substr(workbook, 16) !=
           std::string_view("W\0o\0r\0k\0b\0o\0o\0k\0", 16)) {
        workbook += 128;
        ASSERT_LT(workbook, directory + 512);
    }
    std::vector<std::uint32_t> chain;
    // An entry gives the stream's first sector at byte 116 and its size at byte 120. 0xFFFFFFFE
    // marks the end of a chain, so this loop ends only on a sound file and has to run before any
    // damage is done.
    for (std::uint32_t s = Get32(good, workbook + 116); s != 0xFFFFFFFE; s = Get32(good, fatAt(s)))
        chain.push_back(s);
    // The chain has to be long enough for a break in its middle to fall after the first sheet and
    // before the end of the last.
    ASSERT_GT(chain.size(), 100u);
    auto put = [](std::string& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    const std::uint32_t middle = chain[chain.size() / 2];

    const auto whole = xls::LoadWorkbook(dir.write("good.xls", good).string());
    ASSERT_EQ(whole->sheetCount(), 9);
    struct Case {
        const char* title;
        std::function<void(std::string&)> damage;
        bool complete;  // every sheet read whole
    };
    // Each damage changes bytes in place or shortens the end, so the offsets found in the sound
    // file still hold. The first four leave every sector of data within reach; with the end linked
    // to the start, a reader that followed the links alone would never finish. The last three
    // break the chain in its middle.
    const Case cases[] = {
        {"more allocation sectors counted than listed", [&](std::string& b) { put(b, 0x2C, 7); },
         true},
        {"last sector cut short", [](std::string& b) { b.resize(b.size() - 100); }, true},
        {"chain's end back to its start",
         [&](std::string& b) { put(b, fatAt(chain.back()), chain[0]); }, true},
        {"stream larger than its chain",
         [&](std::string& b) { put(b, workbook + 120, Get32(b, workbook + 120) + 5000); }, true},
        {"chain to a free sector", [&](std::string& b) { put(b, fatAt(middle), 0xFFFFFFFF); },
         false},
        {"chain ending early", [&](std::string& b) { put(b, fatAt(middle), 0xFFFFFFFE); }, false},
        {"chain out of the file", [&](std::string& b) { put(b, fatAt(middle), 5000000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string bytes = good;
        c.damage(bytes);
        const auto book = xls::LoadWorkbook(dir.write("damaged.xls", bytes).string());
        ASSERT_EQ(book->sheetCount(), 9);
        for (int n = 0; n < 9; ++n) {
            // Past a broken chain only the first sheet is sure to be whole. The names are compared
            // for all nine, since they stand in the globals at the start of the stream; the last
            // row of the last sheet has to be empty.
            const bool read = c.complete || n == 0;
            EXPECT_EQ(book->sheet(n).name(), whole->sheet(n).name());
            if (!read) continue;
            for (int row : {1, 200, 400}) {
                EXPECT_EQ(book->sheet(n).value(row, 1), whole->sheet(n).value(row, 1));
                EXPECT_EQ(book->sheet(n).value(row, 2), whole->sheet(n).value(row, 2));
            }
        }
        if (!c.complete) {
            EXPECT_TRUE(book->sheet(8).value(400, 1).empty());
        }
    }

    // LibreOffice reads the first sheet of a file whose chain ends early as we do.
    std::string early = good;
    // The CSV holds the first sheet. Its row 400 has the text numbered 1 * 1000 + 400 and the
    // value 400 * 1.5, hence "Товар 1400,600".
    put(early, fatAt(middle), 0xFFFFFFFE);
    const auto csv = ConvertWithLibreOffice(dir.write("early.xls", early), dir);
    ASSERT_TRUE(csv);
    EXPECT_NE(csv->find("Товар 1400,600"), std::string::npos);
}

TEST(XlsLoad, ReadsAWorkbookThatLibreOfficeWrote) {
    TempDir dir;
    const auto csv = dir.write(
        "goods.csv", "Наименование,Цена,Дата\nХлеб,12.5,2005-01-03\nМолоко,40,2005-02-28\n");
    // The import options name the comma (44) and the double quote (34) by their character codes
    // and UTF-8 by LibreOffice's number 76. The last flag has dates recognised, which the checks
    // on column 3 need.
    const auto converted =
        ConvertWithLibreOffice(csv, dir, "xls:MS Excel 97", "CSV:44,34,76,1,,0,false,true");
    if (!converted) GTEST_SKIP() << "soffice is not installed";
    const auto path = dir.write("goods.xls", *converted);
    const auto book = xls::LoadWorkbook(path.string());
    ASSERT_EQ(book->sheetCount(), 1);
    const auto& s = book->sheet(0);
    EXPECT_EQ(s.value(1, 1), CellValue::Text("Наименование"));
    EXPECT_EQ(s.value(2, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(s.value(2, 2), CellValue::Double(12.5));
    // Only the number is compared, so it does not matter whether a whole number comes back as Int
    // or as Double.
    EXPECT_EQ(s.value(3, 2).number, 40);
    EXPECT_EQ(s.value(2, 3), CellValue::Date(38355));
    EXPECT_EQ(s.value(3, 3), CellValue::Date(38411));
    EXPECT_TRUE(s.value(4, 1).empty());
}

}  // namespace
