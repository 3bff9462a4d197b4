/*
 * Judges from the header bytes and the file size alone whether a file is a Paradox table that can
 * be read. The fixed figures are checked first; then one running offset passes over the field
 * descriptions, the pointers, the table name and the field names, and is held against the header
 * size on the way. The block chain is not followed here as in ParadoxCheck.cpp, and a layout too
 * large for the file is reported as not being a Paradox table.
 */
#include "database/ParadoxHeader.h"

#include <paradox.h>

#include <algorithm>
#include <cstring>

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
// The first encryption word of a table that is not encrypted, or whose key is in the data header.
constexpr std::uint32_t kKeyInDataHeader = 0xFF00FF00;
constexpr size_t kDataBlockHead = 6;
// pxlib reads field names into a buffer of this many bytes, the terminating zero included.
constexpr size_t kMaxFieldName = 299;

// Goes through unsigned char, since a negative char would turn into a huge unsigned number.
unsigned Byte(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned Word(std::string_view bytes, size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

// Joins two words with the lower one first; the upper is widened before the shift.
std::uint32_t LongWord(std::string_view bytes, size_t at) {
    return Word(bytes, at) | std::uint32_t(Word(bytes, at + 2)) << 16;
}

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
            // For BCD this byte is not the stored width, which is taken as 17 below.
            return size <= 32;
        default:
            return false;
    }
}

}  // namespace

const char* ParadoxHeaderProblem(std::string_view bytes, std::uintmax_t fileSize) {
    const char* notATable = "is not a Paradox table";
    // Has to come before the reads at fixed offsets that follow.
    if (bytes.size() < kFixedPart) return notATable;
    unsigned recordSize = Word(bytes, kRecordSize);
    unsigned headerSize = Word(bytes, kHeaderSize);
    unsigned fileType = Byte(bytes, kFileType);
    unsigned maxTableSize = Byte(bytes, kMaxTableSize);
    std::uint32_t numRecords = LongWord(bytes, kNumRecords);
    unsigned fileBlocks = Word(bytes, kFileBlocks);
    unsigned firstBlock = Word(bytes, kFirstBlock);
    unsigned numFields = Word(bytes, kNumFields);
    unsigned version = Byte(bytes, kFileVersion);

    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) return notATable;
    // A record size of 0 must be refused here because the capacity test below divides by it.
    if (recordSize == 0 || headerSize < kFixedPart || headerSize > bytes.size()) return notATable;
    if (maxTableSize < 1 || maxTableSize > 32 || version < 3 || version > 12) return notATable;
    if (numFields < 1 || numFields > 255 || firstBlock > fileBlocks) return notATable;
    // Being uintmax_t, this makes the products below wide enough not to overflow.
    std::uintmax_t blockSize = maxTableSize * 0x400u;
    if (headerSize + fileBlocks * blockSize > fileSize) return notATable;
    // With blocks of 2048 bytes and records of 100, a block holds (2048 - 6) / 100 = 20 records,
    // so three blocks allow at most 60.
    if (numRecords > fileBlocks * ((blockSize - kDataBlockHead) / recordSize)) return notATable;

    bool dataHeader = version >= 5;
    if (headerSize < (dataHeader ? kWithDataHeader : kFixedPart)) return notATable;
    std::uint32_t encryption = LongWord(bytes, kEncryption);
    // The marker sends the check to the word in the data header; there, as in the first word, only
    // 0 means not encrypted.
    if (encryption == kKeyInDataHeader) {
        encryption = dataHeader ? LongWord(bytes, kDataHeaderEncryption) : 1;
    }
    if (encryption != 0) return "is encrypted";

    size_t at = dataHeader ? kWithDataHeader : kFixedPart;
    unsigned fieldsSize = 0;
    // A description is two bytes, the type and then the size.
    for (unsigned i = 0; i < numFields; ++i, at += 2) {
        if (at + 2 > headerSize) return notATable;
        unsigned type = Byte(bytes, at);
        unsigned size = Byte(bytes, at + 1);
        if (!FieldSizeFits(type, size)) return notATable;
        fieldsSize += type == pxfBCD ? 17 : size;
    }
    // The sum must match exactly, or field positions worked out from the sizes would not fit the
    // record.
    if (fieldsSize != recordSize) return notATable;

    // The table name pointer and the field name pointers, then the table name in a fixed space.
    at += 4 + 4 * numFields;
    // The pointers passed over above are not read; for three fields they take 4 + 4 * 3 = 16
    // bytes.
    size_t tableNameSpace = version == 12 ? 261 : 79;
    if (at + tableNameSpace > headerSize) return notATable;
    // The table name must end within its space, so that reading it as a C string stops there.
    if (std::memchr(bytes.data() + at, 0, tableNameSpace) == nullptr) return notATable;
    at += tableNameSpace;
    for (unsigned i = 0; i < numFields; ++i) {
        // Past the header the room is 0, so memchr finds nothing and the file is refused.
        size_t room = at >= headerSize ? 0 : std::min<size_t>(headerSize - at, kMaxFieldName);
        const void* end = std::memchr(bytes.data() + at, 0, room);
        if (end == nullptr) return notATable;
        // Moves to the byte after the terminating zero, where the next name starts.
        at = static_cast<size_t>(static_cast<const char*>(end) - bytes.data()) + 1;
    }
    return nullptr;
}
