/*
 * Reads named streams out of a compound file through one bounded read function, so that a
 * descriptor and a block of memory share the same parsing. Open takes the header first, since it
 * gives the sector size and count, then the allocation table, then the directory, which is itself
 * a chain in that table. Lookups change nothing afterwards: a name is searched in the directory's
 * tree, and the start and size in its entry lead through the table to the bytes. A broken chain
 * shortens the result instead of failing it.
 */
#include "spreadsheet/files/CompoundFileReader.h"

#include <algorithm>
#include <cstring>

#include "platform/RegularFile.h"
#include "spreadsheet/files/LittleEndian.h"

namespace files {

namespace {

// Stands in for table entries that cannot be read. It is beyond any sector count, so chain() stops
// at it.
constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t NoEntry = 0xFFFFFFFF;
// The sector numbers kept in the header itself: 109 of 4 bytes from 0x4C on fill its 512 bytes
// exactly.
constexpr std::size_t HeaderDifat = 109;
constexpr std::size_t EntrySize = 128;
constexpr std::size_t MiniSectorSize = 64;
constexpr std::uint8_t StreamEntry = 2, RootEntry = 5;

// Only a to z are folded; any other letter matches itself alone.
char16_t folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

}  // namespace

std::optional<CompoundFileReader> CompoundFileReader::Open(int fd, off_t size) {
    // Captured by value, as the reader keeps the function after Open returns. The descriptor is
    // not closed here and must stay open while the reader is used.
    auto read = [fd, size](off_t at, std::size_t count, std::string& out) {
        if (at < 0 || at >= size) return false;
        // A request that runs past the end is cut to what the file has, so a short last sector
        // still succeeds.
        out.resize(std::size_t(std::min<off_t>(off_t(count), size - at)));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ReadAt(fd, out.data() + done, out.size() - done, at + off_t(done));
            // A read may give less than was asked and is repeated. No bytes before the expected
            // end, as when the file has shrunk meanwhile, is a failure.
            if (got <= 0) return false;
            done += std::size_t(got);
        }
        return true;
    };
    CompoundFileReader file(read, size);
    if (!file.readHeader()) return std::nullopt;
    // The result is not tested, since readDirectory can do with the directory's first sector when
    // the table is missing or broken.
    file.readFat();
    if (!file.readDirectory()) return std::nullopt;
    return file;
}

std::optional<CompoundFileReader> CompoundFileReader::Open(std::string_view bytes) {
    auto read = [bytes](off_t at, std::size_t count, std::string& out) {
        // Besides reporting the end, this keeps substr from throwing for a position past it.
        if (at < 0 || std::size_t(at) >= bytes.size()) return false;
        out.assign(bytes.substr(std::size_t(at), count));
        return true;
    };
    CompoundFileReader file(read, off_t(bytes.size()));
    if (!file.readHeader()) return std::nullopt;
    file.readFat();
    if (!file.readDirectory()) return std::nullopt;
    return file;
}

bool CompoundFileReader::readHeader() {
    if (size_ < 512 || !read_(0, 512, header_) || header_.size() < 512) return false;
    static const char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (std::memcmp(header_.data(), Signature, 8) != 0 || Le16(header_, 0x1C) != 0xFFFE)
        return false;
    const std::uint16_t major = Le16(header_, 0x1A), shift = Le16(header_, 0x1E);
    // Version 3 goes with sectors of 512 bytes and version 4 with 4096. The last value is the
    // shift of the small sectors, 6 for the 64 bytes that MiniSectorSize assumes.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || Le16(header_, 0x20) != 6)
        return false;
    sectorSize_ = std::size_t(1) << shift;
    // The header takes up a whole sector, so the file must go on past it. With sectors of 512, a
    // file of 1300 bytes has 2 more, the second holding 276 bytes.
    if (size_ <= off_t(sectorSize_)) return false;
    // A last sector cut short is read as far as it goes.
    sectors_ =
        std::uint32_t((size_ - off_t(sectorSize_) + off_t(sectorSize_) - 1) / off_t(sectorSize_));
    return true;
}

// A sector's bytes, the part past the end of a cut file read as zero bytes.
bool CompoundFileReader::readSector(std::uint32_t sector, std::string& out) const {
    // Sector 0 follows the header's, so sector 3 of 512 bytes lies at 2048. The range is tested
    // first, which also keeps sector + 1 from wrapping round.
    if (sector >= sectors_ || !read_(off_t(sector + 1) * off_t(sectorSize_), sectorSize_, out))
        return false;
    // Callers index up to the full sector size without looking at the length.
    out.resize(sectorSize_, '\0');
    return true;
}

// The allocation table from the sector numbers that the header and the DIFAT sectors list; the
// part of a listed sector that lies past the file is free sectors, where chains end.
void CompoundFileReader::readFat() {
    // Both counts come from the file, so they are held to the number of sectors before they bound
    // a loop or a reservation.
    const std::uint32_t fatSectors = std::min(Le32(header_, 0x2C), sectors_);
    const std::uint32_t difatSectors = std::min(Le32(header_, 0x48), sectors_);
    std::vector<std::uint32_t> listed;
    for (std::size_t i = 0; i < HeaderDifat && listed.size() < fatSectors; ++i)
        listed.push_back(Le32(header_, 0x4C + 4 * i));
    std::string sector;
    std::vector<bool> seen(sectors_);
    std::uint32_t next = Le32(header_, 0x44);
    // The last number of a DIFAT sector is the next such sector, which leaves 127 of the 128 in
    // 512 bytes for the table.
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    for (std::uint32_t n = 0; n < difatSectors && listed.size() < fatSectors; ++n) {
        if (next >= sectors_ || seen[next] || !readSector(next, sector)) break;
        seen[next] = true;
        for (std::size_t i = 0; i < perDifat && listed.size() < fatSectors; ++i)
            listed.push_back(Le32(sector, 4 * i));
        next = Le32(sector, 4 * perDifat);
    }
    fat_.reserve(listed.size() * (sectorSize_ / 4));
    for (std::uint32_t fatSector : listed) {
        const bool read = readSector(fatSector, sector);
        // An unreadable sector still adds all its entries, since an entry's place is its sector
        // number: skipping 128 of them would shift the chains of all later sectors.
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(read ? Le32(sector, 4 * i) : FreeSector);
    }
}

// The sectors of the chain from `start` through `table`, up to its end, a sector past
// `sectors` or the table, or one met before; at most `limit`.
std::vector<std::uint32_t> CompoundFileReader::chain(std::uint32_t start, std::uint64_t limit,
                                                     const std::vector<std::uint32_t>& table,
                                                     std::uint32_t sectors) const {
    std::vector<std::uint32_t> found;
    std::vector<bool> seen(sectors);
    for (std::uint32_t sector = start; found.size() < limit; sector = table[sector]) {
        // Tested before the loop's step looks up table[sector]. The mark that ends a sound chain
        // is a number out of range too, so it needs no test of its own.
        if (sector >= sectors || sector >= table.size() || seen[sector]) break;
        seen[sector] = true;
        found.push_back(sector);
    }
    return found;
}

bool CompoundFileReader::readDirectory() {
    // 4096 entries of 128 bytes make 1024 sectors of 512 bytes, or 128 of 4096. One sector more is
    // asked of chain() to tell a directory that is too long from one that just fits.
    const std::uint64_t limit = MaxCompoundEntries * EntrySize / sectorSize_;
    const std::vector<std::uint32_t> sectors =
        chain(Le32(header_, 0x30), limit + 1, fat_, sectors_);
    if (sectors.size() > limit) return false;
    std::string sector;
    for (std::uint32_t at : sectors) {
        if (!readSector(at, sector)) break;
        directory_ += sector;
    }
    // The first sector may be read even where the table cannot say where the chain goes.
    if (directory_.empty() && readSector(Le32(header_, 0x30), sector)) directory_ = sector;
    // Byte 66 of an entry is its type. The first entry must be the root, from which member() and
    // the small streams start.
    return !directory_.empty() && std::uint8_t(directory_[66]) == RootEntry;
}

// The root's member of that name: its children's tree walked through the left and right links,
// each entry once, links out of the directory left out.
std::optional<std::uint32_t> CompoundFileReader::member(std::string_view name) const {
    const auto entries = std::uint32_t(directory_.size() / EntrySize);
    std::optional<std::uint32_t> inOtherCase;
    std::vector<bool> seen(entries);
    // Offset 76 of the root entry links to the top of its children's tree; 68 and 72 in each entry
    // are the left and right links.
    std::vector<std::uint32_t> pending = {Le32(directory_, 76)};
    while (!pending.empty()) {
        const std::uint32_t entry = pending.back();
        pending.pop_back();
        // Links are checked when taken off the list, so absent ones can be pushed freely. An entry
        // adds its two links once, which bounds the list even if links form a loop.
        if (entry == NoEntry || entry >= entries || seen[entry]) continue;
        seen[entry] = true;
        const std::size_t at = entry * EntrySize;
        pending.push_back(Le32(directory_, at + 68));
        pending.push_back(Le32(directory_, at + 72));
        // The length is in bytes and counts the closing zero: "Book" has 10, so 5 units and 4
        // letters. It is capped at the 64 bytes of the name field.
        const std::size_t length = std::min<std::size_t>(Le16(directory_, at + 64), 64) / 2;
        if (length == 0 || length - 1 != name.size()) continue;
        bool exact = true, same = true;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto c = char16_t(Le16(directory_, at + 2 * i));
            exact = exact && c == char16_t(name[i]);
            same = same && folded(c) == folded(char16_t(name[i]));
        }
        if (exact) return entry;
        // Only remembered, as an exact match may still come later in the walk.
        if (same && !inOtherCase) inOtherCase = entry;
    }
    return inOtherCase;
}

CompoundStream CompoundFileReader::streamOf(std::uint32_t entry) const {
    const std::size_t at = entry * EntrySize;
    std::uint64_t size = Le32(directory_, at + 120);
    // The upper half of the size counts only in files with large sectors.
    if (sectorSize_ != 512) size |= std::uint64_t(Le32(directory_, at + 124)) << 32;
    const std::uint32_t start = Le32(directory_, at + 116);
    CompoundStream stream;
    std::string sector;
    // The root always takes the main table, whatever its size: its chain holds the mini stream,
    // and this ends the recursion below.
    if (entry == 0 || size >= Le32(header_, 0x38)) {
        // Never more than the file holds, whatever the size says.
        size = std::min<std::uint64_t>(size, std::uint64_t(size_));
        const auto needed = (size + sectorSize_ - 1) / sectorSize_;
        stream.bytes.reserve(std::size_t(size));
        for (std::uint32_t s : chain(start, needed, fat_, sectors_)) {
            if (!readSector(s, sector)) break;
            stream.bytes += sector;
        }
    } else {
        // Small streams lie in the root's mini stream, in sectors of 64 bytes.
        const std::string mini = streamOf(0).bytes;
        std::vector<std::uint32_t> miniFat;
        for (std::uint32_t s : chain(Le32(header_, 0x3C), Le32(header_, 0x40), fat_, sectors_)) {
            if (!readSector(s, sector)) break;
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
                miniFat.push_back(Le32(sector, 4 * i));
        }
        // Only mini sectors that were read in full count, so the append below never starts past
        // the end of mini.
        const auto miniSectors = std::uint32_t(mini.size() / MiniSectorSize);
        const auto needed = (size + MiniSectorSize - 1) / MiniSectorSize;
        for (std::uint32_t s : chain(start, needed, miniFat, miniSectors))
            stream.bytes.append(mini, s * MiniSectorSize, MiniSectorSize);
    }
    stream.whole = stream.bytes.size() >= size;
    // Chains give whole sectors: a small stream of 100 bytes comes as 128 and is cut back.
    if (stream.bytes.size() > size) stream.bytes.resize(std::size_t(size));
    return stream;
}

std::optional<CompoundStream> CompoundFileReader::stream(std::string_view name) const {
    const std::optional<std::uint32_t> entry = member(name);
    if (!entry || std::uint8_t(directory_[*entry * EntrySize + 66]) != StreamEntry)
        return std::nullopt;
    CompoundStream found = streamOf(*entry);
    // A stream of size zero is whole and is returned empty; only one that lost all its bytes
    // counts as absent.
    if (found.bytes.empty() && !found.whole) return std::nullopt;
    return found;
}

// Goes by the directory alone, so stream() may still give nothing for a name found here.
bool CompoundFileReader::hasStream(std::string_view name) const {
    const std::optional<std::uint32_t> entry = member(name);
    return entry && std::uint8_t(directory_[*entry * EntrySize + 66]) == StreamEntry;
}

}  // namespace files
