/*
 * Checks a Paradox table in two steps before pxlib reads it: first the header, held in memory,
 * then the chain of data blocks, of which only the six-byte heads are read from the stream.
 * HeaderProblem fills a Layout, and ChainProblem divides and seeks by its figures, so it may run
 * only after the header has passed. Both give a text for the first problem found, or nullptr.
 */
#include "database/ParadoxCheck.h"

#include <paradox.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets in the fixed part of the header.
constexpr size_t kRecordSize = 0x00;
constexpr size_t kHeaderSize = 0x02;
constexpr size_t kFileType = 0x04;
constexpr size_t kMaxTableSize = 0x05;
constexpr size_t kNumRecords = 0x06;
constexpr size_t kFileBlocks = 0x0C;
constexpr size_t kFirstBlock = 0x0E;
constexpr size_t kNumFields = 0x21;
constexpr size_t kEncryption = 0x25;
constexpr size_t kFileVersion = 0x39;
// The field descriptions follow the fixed part, and in version 4.0 files and later its
// continuation, the data header.
constexpr size_t kFixedPart = 0x58;
constexpr size_t kWithDataHeader = 0x78;
constexpr size_t kDataHeaderEncryption = 0x5C;
// The first encryption word of a table that is not encrypted, or whose key is in the data
// header.
constexpr std::uint32_t kKeyInDataHeader = 0xFF00FF00;
// The header size is a 16-bit word, so 64 KiB holds any header.
constexpr size_t kMaxHeader = 0x10000;
// A data block starts with the numbers of the next and the previous block and the size of
// its records after the first, as a signed word.
constexpr size_t kDataBlockHead = 6;
// pxlib reads field names into a buffer of this many bytes, the terminating zero included.
constexpr size_t kMaxFieldName = 299;

const char* const kNotATable = "is not a Paradox table";
const char* const kDamaged = "is damaged";

// The cast keeps bytes from 0x80 up from turning negative where char is signed. Callers check the
// bounds beforehand.
unsigned Byte(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The low byte comes first: the bytes 00 08 give 0x0800, or 2048.
unsigned Word(std::string_view bytes, size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

std::uint32_t LongWord(std::string_view bytes, size_t at) {
    return Word(bytes, at) | std::uint32_t(Word(bytes, at + 2)) << 16;
}

// Tells whether a field description has a size that its type allows; unknown types are refused.
bool FieldSizeFits(unsigned type, unsigned size) {
    switch (type) {
        case pxfAlpha:
        case pxfBytes:
            return size >= 1;
        case pxfShort:
            return size == 2;
        case pxfDate:
        case pxfLong:
        case pxfTime:
        case pxfAutoInc:
            return size == 4;
        case pxfCurrency:
        case pxfNumber:
        case pxfTimestamp:
            return size == 8;
        case pxfLogical:
            return size == 1;
        case pxfMemoBLOb:
        case pxfBLOb:
        case pxfFmtMemoBLOb:
        case pxfOLE:
        case pxfGraphic:
            return size > 10;
        case pxfBCD:
            return size <= 32;
        default:
            return false;
    }
}

// Header figures handed on to ChainProblem. They are filled in before they are checked, so they
// hold good only when HeaderProblem returns nullptr.
struct Layout {
    unsigned recordSize;
    unsigned headerSize;
    std::uint32_t numRecords;
    unsigned fileBlocks;
    unsigned firstBlock;
    unsigned blockSize;
};

const char* HeaderProblem(std::string_view bytes, std::uintmax_t fileSize, Layout& layout) {
    // The fixed offsets read below all lie within this length.
    if (bytes.size() < kFixedPart) return kNotATable;
    layout.recordSize = Word(bytes, kRecordSize);
    layout.headerSize = Word(bytes, kHeaderSize);
    layout.numRecords = LongWord(bytes, kNumRecords);
    layout.fileBlocks = Word(bytes, kFileBlocks);
    layout.firstBlock = Word(bytes, kFirstBlock);
    unsigned fileType = Byte(bytes, kFileType);
    unsigned maxTableSize = Byte(bytes, kMaxTableSize);
    unsigned numFields = Word(bytes, kNumFields);
    unsigned version = Byte(bytes, kFileVersion);
    unsigned headerSize = layout.headerSize;

    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) return kNotATable;
    if (maxTableSize < 1 || maxTableSize > 32 || version < 3 || version > 12) return kNotATable;
    if (layout.recordSize == 0 || numFields < 1 || numFields > 255) return kNotATable;
    bool dataHeader = version >= 5;
    // Once headerSize is known to be within the bytes read, the later steps need to test only
    // against it.
    if (headerSize < (dataHeader ? kWithDataHeader : kFixedPart) || headerSize > bytes.size()) {
        return kNotATable;
    }
    std::uint32_t encryption = LongWord(bytes, kEncryption);
    if (encryption == kKeyInDataHeader) {
        // Without a data header there is no second word to look at, so the table counts as
        // encrypted; 1 stands for any nonzero value.
        encryption = dataHeader ? LongWord(bytes, kDataHeaderEncryption) : 1;
    }
    if (encryption != 0) return "is encrypted";

    size_t at = dataHeader ? kWithDataHeader : kFixedPart;
    unsigned fieldsSize = 0;
    for (unsigned i = 0; i < numFields; ++i, at += 2) {
        if (at + 2 > headerSize) return kNotATable;
        unsigned type = Byte(bytes, at);
        unsigned size = Byte(bytes, at + 1);
        if (!FieldSizeFits(type, size)) return kNotATable;
        // A BCD field takes 17 bytes whatever its size byte says. Fields of alpha 20, long 4 and
        // BCD need a record size of 20 + 4 + 17 = 41.
        fieldsSize += type == pxfBCD ? 17 : size;
    }
    if (fieldsSize != layout.recordSize) return kNotATable;

    // The table name pointer and the field name pointers, then the table name in a fixed space.
    at += 4 + 4 * numFields;
    size_t tableNameSpace = version == 12 ? 261 : 79;
    if (at + tableNameSpace > headerSize) return kNotATable;
    if (std::memchr(bytes.data() + at, 0, tableNameSpace) == nullptr) return kNotATable;
    at += tableNameSpace;
    for (unsigned i = 0; i < numFields; ++i) {
        // The room is 0 past the end of the header, where the unsigned subtraction would wrap. A
        // name may have up to 298 characters before its zero.
        size_t room = at >= headerSize ? 0 : std::min<size_t>(headerSize - at, kMaxFieldName);
        const void* end = std::memchr(bytes.data() + at, 0, room);
        if (end == nullptr) return kNotATable;
        at = static_cast<size_t>(static_cast<const char*>(end) - bytes.data()) + 1;
    }

    // The size is stored in units of 1024 bytes, so 4 means blocks of 4096.
    layout.blockSize = maxTableSize * 0x400u;
    // The record size limit also guarantees ChainProblem a capacity of at least one record per
    // block.
    if (layout.headerSize + std::uintmax_t(layout.fileBlocks) * layout.blockSize > fileSize ||
        layout.firstBlock > layout.fileBlocks ||
        layout.recordSize > layout.blockSize - kDataBlockHead) {
        return kDamaged;
    }
    return nullptr;
}

// Follows the blocks from the first, counting their records as pxlib does.
const char* ChainProblem(std::istream& file, const Layout& layout) {
    // Blocks are numbered from 1, hence the extra element; 0 ends the chain.
    std::vector<bool> seen(layout.fileBlocks + 1);
    unsigned capacity = (layout.blockSize - kDataBlockHead) / layout.recordSize;
    std::uintmax_t records = 0;
    for (unsigned block = layout.firstBlock; block != 0;) {
        // The range is tested before the number is used as an index. Refusing a block already seen
        // ends a chain that loops.
        if (block > layout.fileBlocks || seen[block]) return kDamaged;
        seen[block] = true;
        char head[kDataBlockHead];
        // With a header of 2048 and blocks of 4096, block 3 starts at 2048 + 2 * 4096 = 10240.
        file.seekg(std::streamoff(layout.headerSize) +
                   std::streamoff(block - 1) * layout.blockSize);
        if (!file.read(head, sizeof head)) return kDamaged;
        std::string_view bytes(head, sizeof head);
        // For records of 100 bytes, an offset of 1900 means 20 records and -100 means none. Lower
        // multiples give a negative count, which is refused.
        int lastRecordOffset = static_cast<std::int16_t>(Word(bytes, 4));
        int inBlock = lastRecordOffset / int(layout.recordSize) + 1;
        if (inBlock < 0 || unsigned(inBlock) > capacity) return kDamaged;
        records += unsigned(inBlock);
        block = Word(bytes, 0);
    }
    return records == layout.numRecords ? nullptr : kDamaged;
}

}  // namespace

// Reads from the stream's current position, so the stream must stand at the start of the file; its
// position is changed.
const char* ParadoxTableProblem(std::istream& file, std::uintmax_t fileSize) {
    std::string head(kMaxHeader, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    // A file shorter than the buffer leaves the stream in a failed state, in which the later seeks
    // and reads would fail.
    file.clear();
    Layout layout{};
    if (const char* problem = HeaderProblem(head, fileSize, layout)) return problem;
    return ChainProblem(file, layout);
}
