/*
 * Checks the structure of a compound file before a library parses it. Both overloads supply only a
 * way to read bytes at an offset; Checker does the rest. Its steps depend on their order: the
 * header gives the sector size and count, readFat() fills the table that chain() follows, and
 * readDirectory() fills the entries that checkTree() and checkStreams() examine. The first failing
 * step ends the check with false.
 */
#include "spreadsheet/files/CompoundFileCheck.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/files/LittleEndian.h"

namespace files {

namespace {

constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t NoEntry = 0xFFFFFFFF;
// The header's own list of table sectors: 109 numbers of 4 bytes from 0x4C end exactly at byte
// 512.
constexpr std::size_t HeaderDifat = 109;
constexpr std::size_t EntrySize = 128;

class Checker {
public:
    // `read(at, count, out)` puts `count` bytes from `at` into `out`, or fails.
    using Read = std::function<bool(off_t at, std::size_t count, std::string& out)>;

    Checker(Read read, off_t size) : read_(std::move(read)), size_(size) {}

    bool run() {
        if (size_ < 512 || !read_(0, 512, header_)) return false;
        static const char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (std::memcmp(header_.data(), Signature, 8) != 0 || Le16(header_, 0x1C) != 0xFFFE) {
            return false;
        }
        // Version 3 goes with sectors of 1 << 9 = 512 bytes, version 4 with 1 << 12 = 4096; other
        // pairs are refused. The 6 stands for mini sectors of 64 bytes.
        const std::uint16_t major = Le16(header_, 0x1A), shift = Le16(header_, 0x1E);
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) ||
            Le16(header_, 0x20) != 6) {
            return false;
        }
        sectorSize_ = std::size_t(1) << shift;
        if (size_ <= off_t(sectorSize_)) return false;
        // A partial last sector counts: with 512-byte sectors, 1536 bytes give 1535 / 512 = 2
        // sectors after the header, 1537 bytes give 3.
        sectors_ = std::uint32_t((size_ - 1) / off_t(sectorSize_));  // after the header sector
        return readFat() && readDirectory() && checkTree() && checkStreams();
    }

private:
    // Sector 0 follows the header sector, hence the + 1: sector 2 of 512 bytes starts at 1536. The
    // range test comes first, so special numbers such as EndOfChain are not turned into offsets.
    bool readSector(std::uint32_t sector, std::string& out) const {
        return sector < sectors_ && read_(off_t(sector + 1) * off_t(sectorSize_), sectorSize_, out);
    }

    // The allocation table, from the sector numbers that the header and the DIFAT sectors
    // list.
    bool readFat() {
        const std::uint32_t fatSectors = Le32(header_, 0x2C);
        const std::uint32_t difatSectors = Le32(header_, 0x48);
        // Both counts come from the file; bounding them by its sectors also bounds the list and
        // the loops below.
        if (fatSectors > sectors_ || difatSectors > sectors_) return false;
        std::vector<std::uint32_t> listed;
        for (std::size_t i = 0; i < HeaderDifat && listed.size() < fatSectors; ++i) {
            listed.push_back(Le32(header_, 0x4C + 4 * i));
        }
        std::string sector;
        std::uint32_t next = Le32(header_, 0x44);
        // The last number of a DIFAT sector links to the next one, so 512 bytes hold 127 table
        // sectors and a link.
        const std::size_t perDifat = sectorSize_ / 4 - 1;
        // The count ends this loop, not a marker in the links, so links that form a circle cannot
        // keep it running.
        for (std::uint32_t n = 0; n < difatSectors && listed.size() < fatSectors; ++n) {
            if (!readSector(next, sector)) return false;
            for (std::size_t i = 0; i < perDifat && listed.size() < fatSectors; ++i) {
                listed.push_back(Le32(sector, 4 * i));
            }
            next = Le32(sector, 4 * perDifat);
        }
        if (listed.size() < fatSectors) return false;
        fat_.reserve(std::size_t(fatSectors) * (sectorSize_ / 4));
        // The table sectors are joined in listed order, which makes fat_[n] the successor of
        // sector n.
        for (std::uint32_t fatSector : listed) {
            if (!readSector(fatSector, sector)) return false;
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
                fat_.push_back(Le32(sector, 4 * i));
        }
        return true;
    }

    // The sectors of the chain from `start`, when it ends within `limit` sectors and within
    // the file; a cycle runs into the limit.
    bool chain(std::uint32_t start, std::uint32_t limit, std::vector<std::uint32_t>* out) const {
        // A start of EndOfChain is an empty chain and succeeds; callers that need at least one
        // sector test for that themselves.
        std::uint32_t count = 0;
        for (std::uint32_t sector = start; sector != EndOfChain; sector = fat_[sector]) {
            // Must precede the loop's step, which indexes fat_ with this sector. The table may
            // cover fewer sectors than the file has, so both bounds are needed.
            if (sector >= sectors_ || sector >= fat_.size() || ++count > limit) return false;
            if (out) out->push_back(sector);
        }
        return true;
    }

    bool readDirectory() {
        std::vector<std::uint32_t> sectors;
        // 4096 entries of 128 bytes are 1024 sectors of 512 bytes or 128 of 4096.
        const std::uint32_t limit = std::uint32_t(MaxCompoundEntries * EntrySize / sectorSize_);
        // An empty chain is refused so that entry 0, which checkTree() reads unconditionally,
        // exists.
        if (!chain(Le32(header_, 0x30), limit, &sectors) || sectors.empty()) return false;
        std::string sector;
        for (std::uint32_t at : sectors) {
            if (!readSector(at, sector)) return false;
            directory_ += sector;
        }
        return true;
    }

    std::uint32_t entries() const { return std::uint32_t(directory_.size() / EntrySize); }
    // The object type: 1 a storage, 2 a stream, 5 the root. The entry must be below entries();
    // neither this nor link() checks it.
    std::uint8_t type(std::uint32_t entry) const {
        return std::uint8_t(directory_[entry * EntrySize + 66]);
    }
    // `field` is a byte offset within the entry: 68 left, 72 right, 76 child, 116 the first
    // sector.
    std::uint32_t link(std::uint32_t entry, std::size_t field) const {
        return Le32(directory_, entry * EntrySize + field);
    }

    // Walks the tree from the root entry through the left, right and child links, as a
    // reader that follows them by recursion does, without recursion here.
    bool checkTree() const {
        if (type(0) != 5) return false;
        std::vector<bool> seen(entries());
        // Entries still to visit with their depth, the root at 1. Sibling links add to the depth
        // like child links, since a recursive reader descends through both.
        std::vector<std::pair<std::uint32_t, unsigned>> pending = {{0, 1}};
        while (!pending.empty()) {
            const auto [entry, depth] = pending.back();
            pending.pop_back();
            // An entry met twice means a cycle or a shared branch. Refusing it also bounds the
            // work: each entry adds its links once.
            if (entry >= entries() || seen[entry] || depth > MaxCompoundDepth) return false;
            seen[entry] = true;
            for (std::size_t field : {68, 72, 76}) {
                const std::uint32_t next = link(entry, field);
                if (next != NoEntry) pending.emplace_back(next, depth + 1);
            }
        }
        return true;
    }

    // With 512-byte sectors only the low half counts, as version 3 files may hold leftover data in
    // the upper one.
    std::uint64_t streamSize(std::uint32_t entry) const {
        const std::size_t at = entry * EntrySize + 120;
        if (sectorSize_ == 512) return Le32(directory_, at);
        return Le32(directory_, at) | std::uint64_t(Le32(directory_, at + 4)) << 32;
    }

    // Each stream stored in whole sectors (and the root's mini stream) is a chain as long as
    // its size needs; the mini allocation table is a chain within the file.
    bool checkStreams() const {
        const std::uint32_t cutoff = Le32(header_, 0x38);
        if (Le32(header_, 0x40) > sectors_ ||
            (Le32(header_, 0x3C) != EndOfChain && !chain(Le32(header_, 0x3C), sectors_, nullptr))) {
            return false;
        }
        // Goes over the whole directory, so entries that the tree does not reach are checked too.
        for (std::uint32_t entry = 0; entry < entries(); ++entry) {
            const std::uint8_t kind = type(entry);
            if (kind != 2 && kind != 5) continue;
            const std::uint64_t size = streamSize(entry);
            // Also keeps the rounding up below from overflowing.
            if (size > std::uint64_t(size_)) return false;
            // Streams below the cutoff lie in the root's mini stream, not in sectors of their own;
            // the root itself is checked whatever its size.
            if (kind == 2 && size < cutoff) continue;
            // Rounded up: 1000 bytes need (1000 + 511) / 512 = 2 sectors.
            const auto needed = std::uint32_t((size + sectorSize_ - 1) / sectorSize_);
            const std::uint32_t start = link(entry, 116);
            if (needed == 0) continue;
            // EndOfChain needs its own test because chain() takes it for a valid empty chain,
            // while data is expected here.
            if (start == EndOfChain || start == FreeSector || !chain(start, needed, nullptr)) {
                return false;
            }
        }
        return true;
    }

    Read read_;
    off_t size_;
    std::string header_;
    std::size_t sectorSize_ = 512;
    std::uint32_t sectors_ = 0;
    std::vector<std::uint32_t> fat_;
    std::string directory_;
};

}  // namespace

bool IsSoundCompoundFile(int fd, off_t size) {
    auto read = [fd](off_t at, std::size_t count, std::string& out) {
        out.resize(count);
        std::size_t done = 0;
        while (done < count) {
            // pread may give fewer bytes than asked for, so reading goes on behind those already
            // there; the end of the file before `count` bytes is a failure.
            const ssize_t got = ::pread(fd, out.data() + done, count - done, at + off_t(done));
            if (got <= 0) return false;
            done += std::size_t(got);
        }
        return true;
    };
    return Checker(read, size).run();
}

bool IsSoundCompoundFile(std::string_view bytes) {
    auto read = [bytes](off_t at, std::size_t count, std::string& out) {
        // Compares with the bytes left after `at`, because a sum of `at` and `count` could wrap.
        if (at < 0 || std::size_t(at) > bytes.size() || count > bytes.size() - std::size_t(at)) {
            return false;
        }
        out.assign(bytes.substr(std::size_t(at), count));
        return true;
    };
    return Checker(read, off_t(bytes.size())).run();
}

}  // namespace files
