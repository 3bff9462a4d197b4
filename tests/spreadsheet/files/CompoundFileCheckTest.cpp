/*
 * Checks that the structural test of a compound file accepts a workbook saved by our own writer
 * and refuses copies of it with one thing damaged. The positions to damage are worked out from
 * sector numbers stored in the good file, so each case patches a single place in a fresh copy.
 * Copies are written to a temporary directory because the check takes an open descriptor and a
 * size. A last test gives it a hostile fixture and limits the time the refusal may take.
 */
#include "spreadsheet/files/CompoundFileCheck.h"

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

bool Sound(const std::filesystem::path& path) {
    RegularFile file(path.string());
    return file.isOpen() && files::IsSoundCompoundFile(file.fd(), file.size());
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

TEST(CompoundFileCheck, DamageToTheStructureIsFound) {
    TempDir dir;
    const std::string good = GoodFile(dir);
    // The undamaged bytes must pass first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(Sound(dir.write("good.xls", good)));
    const std::uint32_t firstFat = Get32(good, 0x4C);
    const std::uint32_t firstDir = Get32(good, 0x30);
    auto fatEntry = [&](std::uint32_t sector) {
        // The header fills the first 512 bytes, so sector n starts at 512 + 512 * n, and an
        // allocation entry takes 4 bytes. With firstFat 0, the entry of sector 3 is at 512 + 0 +
        // 12 = 524. This holds for sectors 0 to 127, which the first allocation sector covers.
        return 512 + 512 * std::size_t(firstFat) + 4 * sector;
    };
    // Directory entries take 128 bytes, so indexes 0 to 3 lie in the first directory sector, with
    // the root at 0.
    auto entry = [&](std::size_t index) { return 512 + 512 * std::size_t(firstDir) + 128 * index; };

    struct Case {
        const char* title;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"not a compound file", [](std::string& b) { b[0] = 'P'; }},
        {"sector size of another version", [](std::string& b) { b[0x1E] = 12; }},
        {"more allocation sectors than the file has",
         [](std::string& b) { Put32(b, 0x2C, 1u << 20); }},
        {"allocation sector past the end", [](std::string& b) { Put32(b, 0x4C, 1u << 20); }},
        {"directory chain in a cycle",
         [&](std::string& b) { Put32(b, fatEntry(firstDir), firstDir); }},
        {"directory chain past the end",
         [&](std::string& b) { Put32(b, fatEntry(firstDir), 1u << 20); }},
        {"root entry that is none", [&](std::string& b) { b[entry(0) + 66] = 1; }},
        {"entry that is its own child", [&](std::string& b) { Put32(b, entry(1) + 76, 1); }},
        {"entry linked to an entry past the directory",
         [&](std::string& b) { Put32(b, entry(0) + 76, 100000); }},
        {"stream larger than the file",
         [&](std::string& b) { Put32(b, entry(1) + 120, 1u << 30); }},
        {"stream chain too short for its size",
         [&](std::string& b) { Put32(b, entry(1) + 120, Get32(b, entry(1) + 120) + 4096); }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from the good bytes again, so damage does not add up.
        std::string bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(Sound(dir.write("damaged.xls", bytes)));
    }
}

// 40,000 entries in one chain of siblings once overflowed the stack of the container library.
TEST(CompoundFileCheck, ADirectoryTooLargeOrTooDeepIsRefusedAtOnce) {
    TempDir dir;
    const auto path = WriteHostileFixture(dir.path(), "cfb4_deep_40000.xls");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(Sound(path));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

}  // namespace
