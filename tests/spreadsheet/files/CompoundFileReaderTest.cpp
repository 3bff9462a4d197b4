/*
 * Checks how much of the workbook stream the reader recovers from a damaged compound file. One
 * good file is saved by our writer, its stream is kept as the reference, and each case patches one
 * place in a copy and states whether the stream should come back whole, in part or not at all. A
 * helper reads every copy both through a descriptor and from memory and expects the same result,
 * so the two ways of opening are tested together. A hostile fixture must be refused within two
 * seconds.
 */
#include "spreadsheet/files/CompoundFileReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "platform/RegularFile.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDir.h"

namespace {

// What the reader makes of the file's workbook stream.
enum class Outcome { Refused, Part, Whole };

// Refused covers a file that can't be opened, a container the reader rejects and a missing
// "Workbook" stream. `bytes` is filled only for Part and Whole and is left as it was on Refused.
Outcome Read(const std::filesystem::path& path, std::string* bytes = nullptr) {
    RegularFile file(path.string());
    if (!file.isOpen()) return Outcome::Refused;
    const auto container = files::CompoundFileReader::Open(file.fd(), file.size());
    if (!container) return Outcome::Refused;
    const auto stream = container->stream("Workbook");
    if (!stream) return Outcome::Refused;
    // The same from the file's bytes in memory.
    const std::string whole = ReadFileBytes(path);
    const auto inMemory = files::CompoundFileReader::Open(whole);
    // An ASSERT can't be used here, as it returns without a value from a function that must give
    // an Outcome. The `if` below therefore guards the dereference.
    EXPECT_TRUE(inMemory);
    if (inMemory) {
        const auto same = inMemory->stream("Workbook");
        EXPECT_TRUE(same && same->bytes == stream->bytes && same->whole == stream->whole);
    }
    if (bytes) *bytes = stream->bytes;
    return stream->whole ? Outcome::Whole : Outcome::Part;
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A workbook file from our writer: version 3, 512-byte sectors.
std::string GoodFile(const TempDir& dir) {
    sheet::Workbook book;
    auto& sheet = book.addSheet("Товары");
    for (int row = 1; row <= 300; ++row)
        sheet.setValue(row, 1, sheet::CellValue::Text("Товар " + std::to_string(row)));
    const auto path = dir.file("good.xls");
    xls::SaveWorkbook(book, path.string());
    return ReadFileBytes(path);
}

// Damage that other readers step over is read over, as far as the chains go; what leaves no
// root or no workbook stream is refused. Nothing is read twice or from outside the file.
TEST(CompoundFileReader, ReadsWhatTheChainsAllow) {
    TempDir dir;
    const std::string good = GoodFile(dir);
    std::string stream;
    ASSERT_EQ(Read(dir.write("good.xls", good), &stream), Outcome::Whole);
    // Streams shorter than 4096 bytes are kept in the container's mini stream. The cases below
    // patch the ordinary allocation chain, so the stream has to be at least that long.
    ASSERT_GT(stream.size(), 4096u);
    const std::uint32_t firstFat = Get32(good, 0x4C);
    const std::uint32_t firstDir = Get32(good, 0x30);
    auto fatEntry = [&](std::uint32_t sector) {
        return 512 + 512 * std::size_t(firstFat) + 4 * sector;
    };
    auto entry = [&](std::size_t index) { return 512 + 512 * std::size_t(firstDir) + 128 * index; };
    // Entry 1 must be the workbook's, since the cases patch it by index. The name is stored as
    // UTF-16, and the length 16 is given because the literal holds zero bytes.
    ASSERT_EQ(std::string(good.data() + entry(1), 16), std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    const std::uint32_t workbookStart = Get32(good, entry(1) + 116);

    struct Case {
        const char* title;
        std::function<void(std::string&)> damage;
        Outcome outcome;
    };
    // The first directory sector already holds the root and the workbook's entry, so a broken
    // directory chain after it still gives Whole. A size raised by 4096 asks for eight sectors
    // more than the chain has, which gives Part. The cases at workbookStart + 2 break the chain at
    // its third sector, provided the writer laid the stream out in consecutive sectors.
    const Case cases[] = {
        {"not a compound file", [](std::string& b) { b[0] = 'P'; }, Outcome::Refused},
        {"sector size of another version", [](std::string& b) { b[0x1E] = 12; }, Outcome::Refused},
        {"more allocation sectors than the file has",
         [](std::string& b) { Put32(b, 0x2C, 1u << 20); }, Outcome::Whole},
        {"allocation sector past the end", [](std::string& b) { Put32(b, 0x4C, 1u << 20); },
         Outcome::Part},
        {"directory chain in a cycle",
         [&](std::string& b) { Put32(b, fatEntry(firstDir), firstDir); }, Outcome::Whole},
        {"directory chain past the end",
         [&](std::string& b) { Put32(b, fatEntry(firstDir), 1u << 20); }, Outcome::Whole},
        {"root entry that is none", [&](std::string& b) { b[entry(0) + 66] = 1; },
         Outcome::Refused},
        {"entry that is its own child", [&](std::string& b) { Put32(b, entry(1) + 76, 1); },
         Outcome::Whole},
        {"root's members past the directory",
         [&](std::string& b) { Put32(b, entry(0) + 76, 100000); }, Outcome::Refused},
        {"stream larger than the file", [&](std::string& b) { Put32(b, entry(1) + 120, 1u << 30); },
         Outcome::Part},
        {"stream chain too short for its size",
         [&](std::string& b) { Put32(b, entry(1) + 120, Get32(b, entry(1) + 120) + 4096); },
         Outcome::Part},
        {"stream chain back into itself",
         [&](std::string& b) { Put32(b, fatEntry(workbookStart + 2), workbookStart); },
         Outcome::Part},
        {"stream chain to a free sector",
         [&](std::string& b) { Put32(b, fatEntry(workbookStart + 2), 0xFFFFFFFF); }, Outcome::Part},
        {"last sector cut short", [](std::string& b) { b.resize(b.size() - 100); }, Outcome::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string bytes = good;
        c.damage(bytes);
        std::string read;
        EXPECT_EQ(Read(dir.write("damaged.xls", bytes), &read), c.outcome);
        // What is read is the stream's start (a size past the chain's end gives the chain's
        // last sector whole), never bytes from elsewhere.
        const std::size_t common = std::min(read.size(), stream.size());
        if (c.outcome == Outcome::Part) {
            EXPECT_TRUE(read.compare(0, common, stream, 0, common) == 0);
            // The excess stays under one sector: a stream of 5000 bytes takes ten sectors, so at
            // most 5120 bytes are read, below 5000 + 512. The bytes after the stream's end are not
            // compared.
            EXPECT_LT(read.size(), stream.size() + 512);
        }
        if (c.outcome == Outcome::Whole) {
            EXPECT_TRUE(read == stream);
        }
    }
}

// 40,000 entries in one chain of siblings once overflowed the stack of the container library.
TEST(CompoundFileReader, ADirectoryTooLargeIsRefusedAtOnce) {
    TempDir dir;
    const auto path = WriteHostileFixture(dir.path(), "cfb4_deep_40000.xls");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(path), Outcome::Refused);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

}  // namespace
