/*
 * Finds members of a zip archive held in memory by name and hands them out unpacked, either whole
 * as a string or through a device that unpacks on demand. Both read() and stream() go through
 * member(), which charges the member's size to the shared budget_ before its bytes are read. The
 * archive's bytes are not copied, so the caller has to keep them alive as long as the package and
 * its devices are used. FirstZipMemberIs() needs no package and looks at the first header
 * directly.
 */
#include "spreadsheet/files/ZipPackage.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>

#include <algorithm>

#include "spreadsheet/files/GsfChildren.h"
#include "spreadsheet/files/GsfPtr.h"
#include "spreadsheet/files/LoadErrors.h"

namespace sheetfiles {

namespace {

constexpr std::size_t ReadChunk = 1 << 16;
constexpr std::string_view LocalHeaderSignature = "PK\x03\x04";
constexpr std::size_t LocalHeaderSize = 30;

// The low byte comes first: bytes 8 and 1 give 8 + 256 = 264. The casts keep a byte above 0x7F
// from turning negative where char is signed.
unsigned littleEndian16(std::string_view bytes, std::size_t at) {
    return unsigned(static_cast<unsigned char>(bytes[at])) |
           unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

}  // namespace

struct ZipPackage::Archive {
    GsfPtr<GsfInput> input;
    GsfPtr<GsfInfile> zip;
};

std::unique_ptr<ZipPackage> ZipPackage::Open(std::string_view bytes, std::string path,
                                             std::size_t budget) {
    if (bytes.substr(0, LocalHeaderSignature.size()) != LocalHeaderSignature) return nullptr;
    auto archive = std::make_unique<Archive>();
    archive->input.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                              gsf_off_t(bytes.size()), FALSE));
    if (!archive->input) return nullptr;
    archive->zip.reset(gsf_infile_zip_new(archive->input.get(), nullptr));
    if (!archive->zip) return nullptr;
    return std::unique_ptr<ZipPackage>(new ZipPackage(std::move(archive), std::move(path), budget));
}

ZipPackage::ZipPackage(std::unique_ptr<Archive> archive, std::string path, std::size_t budget)
    : archive_(std::move(archive)), path_(std::move(path)), budget_(budget) {}

ZipPackage::~ZipPackage() = default;

struct ZipPackage::Member {
    GsfPtr<GsfInput> input;
    std::size_t size;
};

namespace {

// A member of the archive unpacked as the reader asks for its bytes.
class MemberDevice : public QIODevice {
public:
    explicit MemberDevice(GsfPtr<GsfInput> input, std::size_t size)
        : input_(std::move(input)), size_(qint64(size)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, size_ - unpacked_);
        if (count <= 0) return -1;
        if (!gsf_input_read(input_.get(), std::size_t(count), reinterpret_cast<guint8*>(data))) {
            // Counting the member as fully unpacked makes every later read end at once instead of
            // trying the broken data again.
            unpacked_ = size_;
            return -1;
        }
        unpacked_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    GsfPtr<GsfInput> input_;
    qint64 size_;
    qint64 unpacked_ = 0;
};

}  // namespace

std::unique_ptr<ZipPackage::Member> ZipPackage::member(std::string_view name) {
    GsfPtr<GsfInput> member;
    GsfInfile* folder = archive_->zip.get();
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        const std::string part(name.substr(begin, end - begin));
        begin = end + 1;
        // Empty parts are passed over, so "/a//b" finds the same member as "a/b".
        if (part.empty()) continue;
        if (member && !GSF_IS_INFILE(member.get())) return nullptr;
        // Set anew before each lookup, since assigning member below lets go of the folder used
        // last.
        if (member) folder = GSF_INFILE(member.get());
        // Part names of a package are compared without regard to letter case.
        GsfPtr<GsfInput> child = ChildInAnyCase(folder, part);
        if (!child) return nullptr;
        member = std::move(child);
    }
    // A file inside the zip can be a GsfInfile too, so the child count decides: zero or more means
    // a folder, which has no bytes to give.
    if (!member ||
        (GSF_IS_INFILE(member.get()) && gsf_infile_num_children(GSF_INFILE(member.get())) >= 0)) {
        return nullptr;
    }
    const gsf_off_t size = gsf_input_size(member.get());
    if (size < 0) return nullptr;
    // A name is charged once however often it is opened. With a budget of 100, a member of 60
    // leaves 40; opening it again costs nothing, and another of 50 refuses the file.
    if (!counted_.contains(name)) {
        if (std::size_t(size) > budget_) RefuseFile(path_, "его содержимое слишком велико");
        budget_ -= std::size_t(size);
        counted_.emplace(name);
    }
    return std::make_unique<Member>(Member{std::move(member), std::size_t(size)});
}

std::optional<std::string> ZipPackage::read(std::string_view name) {
    const std::unique_ptr<Member> found = member(name);
    if (!found) return std::nullopt;
    std::string bytes;
    bytes.reserve(found->size);
    // With no buffer passed, gsf_input_read lends its own, good only until the next read, so each
    // chunk is copied out at once. A member of 150000 bytes takes reads of 65536, 65536 and 18928.
    for (std::size_t left = found->size; left > 0;) {
        const std::size_t count = std::min(left, ReadChunk);
        const guint8* chunk = gsf_input_read(found->input.get(), count, nullptr);
        if (!chunk) return std::nullopt;
        bytes.append(reinterpret_cast<const char*>(chunk), count);
        left -= count;
    }
    return bytes;
}

// Unpacking that fails midway shows only as an early end of the device, whereas read() returns
// nothing.
std::unique_ptr<QIODevice> ZipPackage::stream(std::string_view name) {
    std::unique_ptr<Member> found = member(name);
    if (!found) return nullptr;
    return std::make_unique<MemberDevice>(std::move(found->input), found->size);
}

bool FirstZipMemberIs(std::string_view bytes, std::string_view name) {
    if (bytes.size() < LocalHeaderSize ||
        bytes.substr(0, LocalHeaderSignature.size()) != LocalHeaderSignature) {
        return false;
    }
    const std::size_t nameLength = littleEndian16(bytes, 26);
    // The name follows the fixed 30 bytes and is compared exactly, letter case included, unlike in
    // member().
    return bytes.substr(LocalHeaderSize, nameLength) == name;
}

}  // namespace sheetfiles
