// What reading a workbook stream costs besides the workbook it makes: the index of its
// records and its shared strings stay within twice the stream's records, whatever the records
// are. Every allocation of the program is counted, so this is a program of its own.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/read/WorkbookRecords.h"
#include "tests/spreadsheet/xls/BiffBytes.h"

namespace {

std::atomic<std::size_t> current{0}, peak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t now = current += malloc_usable_size(block);
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block;
}

void Release(void* block) {
    if (!block) return;
    current -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace {

std::string Le16(std::uint16_t value) {
    return std::string{char(value), char(value >> 8)};
}
std::string Le32(std::uint32_t value) {
    return Le16(std::uint16_t(value)) + Le16(std::uint16_t(value >> 16));
}

const std::string BofBody =
    Le16(0x0600) + Le16(0x0005) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6);

// Globals (BOF, `globals`, one BOUNDSHEET, EOF) and one sheet holding `cells`.
std::string Stream(const std::string& globals, const std::string& cells) {
    std::string stream = RecordBytes(0x0809, BofBody) + globals;
    const std::size_t sheetAt = stream.size() + 4 + 9 + 4;
    stream += RecordBytes(
        0x0085, Le32(std::uint32_t(sheetAt)) + Le16(0) + "\x01" + std::string(1, '\0') + "A");
    stream += RecordBytes(0x000A, "");
    std::string sheetBof = BofBody;
    sheetBof.replace(2, 2, Le16(0x0010));
    return stream + RecordBytes(0x0809, sheetBof) + cells + RecordBytes(0x000A, "");
}

// An SST of `count` strings of `length` letters, in CONTINUE records where it must go on.
std::string SharedStrings(std::size_t count, std::size_t length) {
    const std::string string = Le16(std::uint16_t(length)) + '\0' + std::string(length, 'a');
    std::string records;
    std::string body = Le32(std::uint32_t(count)) + Le32(std::uint32_t(count));
    std::uint16_t type = 0x00FC;
    for (std::size_t i = 0; i < count; ++i) {
        if (body.size() + string.size() > 8224) {
            records += RecordBytes(type, body);
            body.clear();
            type = 0x003C;
        }
        body += string;
    }
    return records + RecordBytes(type, body);
}

std::string Repeated(const std::string& record, std::size_t count) {
    std::string records;
    records.reserve(record.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        records += record;
    return records;
}

TEST(XlsRecordsMemory, StaysWithinTwiceTheRecords) {
    constexpr std::size_t Count = 400000;
    struct Case {
        const char* title;
        std::string stream;
        double bound = 2.0;
    };
    std::string boolErrs;
    for (std::size_t i = 0; i < Count; ++i) {
        boolErrs += RecordBytes(0x0205, Le16(std::uint16_t(i)) + Le16(std::uint16_t(i >> 16)) +
                                            Le16(15) + "\x01" + std::string(1, '\0'));
    }
    const Case cases[] = {
        {"records without a body", Stream(Repeated(RecordBytes(0x0013, ""), Count), "")},
        // Substreams no sheet lists, each a BOF and an EOF without a body.
        {"unlisted substreams",
         Stream("", "") + Repeated(RecordBytes(0x0809, "") + RecordBytes(0x000A, ""), Count / 2)},
        {"empty shared strings", Stream(SharedStrings(Count, 0), "")},
        {"shared strings of one letter", Stream(SharedStrings(Count, 1), "")},
        {"booleans", Stream("", boolErrs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::size_t before = current;
        peak = before;
        std::size_t kept = 0;
        {
            const auto book = xls::ReadWorkbookRecords(c.stream, "book.xls");
            ASSERT_EQ(book->sheetCount(), 1);
            kept = current - before;
        }
        // A few fixed buffers besides.
        const double cost = double(peak - before - kept - 64 * 1024) / double(c.stream.size());
        EXPECT_LE(cost, c.bound) << (peak - before) << " bytes for a stream of " << c.stream.size();
        RecordProperty(c.title, std::to_string(cost));
    }
}

}  // namespace
