#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The most directory entries that a compound file may have to be read: an .xls file has a
// handful, one with macros some dozens.
constexpr unsigned MaxCompoundEntries = 4096;

// A stream of a compound file as its chain of sectors gives it.
struct CompoundStream {
    std::string bytes;
    // Whether the chain gave all the bytes of the stream's size; a chain that ends early,
    // leads out of the file or back into itself gives the bytes before that point.
    bool whole = true;
};

// The streams of a compound file (the container of .xls files), read as far as its structure
// allows, as other readers step over damage: allocation sectors past the end of the file, a
// wrong count of them, a cut last sector, chains that end early, run out of the file or into
// themselves, broken links between directory entries. Every read is bounded by the file:
// a chain visits a sector once, the directory holds at most MaxCompoundEntries entries, and
// the tree of entries is walked without recursion. Reads with pread (or from memory) only.
class CompoundFileReader {
public:
    // `read(at, count, out)` puts at most `count` bytes from `at` into `out`, the bytes the
    // file has there, or fails.
    using Read = std::function<bool(off_t at, std::size_t count, std::string& out)>;

    // Nothing for a file without the header of version 3 or 4, whose directory's first sector
    // or root entry cannot be read, or whose directory has more than MaxCompoundEntries entries.
    static std::optional<CompoundFileReader> Open(int fd, off_t size);
    // The same for a file read into memory, which must outlive the reader.
    static std::optional<CompoundFileReader> Open(std::string_view bytes);

    // The stream among the root's members named `name`, exactly or else in another letter
    // case, as the format compares names; nothing when there is none or none of its bytes can
    // be read.
    std::optional<CompoundStream> stream(std::string_view name) const;
    bool hasStream(std::string_view name) const;

private:
    CompoundFileReader(Read read, off_t size) : read_(std::move(read)), size_(size) {}

    bool readHeader();
    void readFat();
    bool readDirectory();
    bool readSector(std::uint32_t sector, std::string& out) const;
    std::vector<std::uint32_t> chain(std::uint32_t start, std::uint64_t limit,
                                     const std::vector<std::uint32_t>& table,
                                     std::uint32_t sectors) const;
    std::optional<std::uint32_t> member(std::string_view name) const;
    CompoundStream streamOf(std::uint32_t entry) const;

    Read read_;
    off_t size_;
    std::string header_;
    std::size_t sectorSize_ = 512;
    std::uint32_t sectors_ = 0;  // after the header's
    std::vector<std::uint32_t> fat_;
    std::string directory_;
};

}  // namespace files
