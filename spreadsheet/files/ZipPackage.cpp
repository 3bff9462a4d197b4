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

constexpr gsf_off_t ReadChunk = 1 << 16;
constexpr std::string_view LocalHeaderSignature = "PK\x03\x04";
constexpr std::size_t LocalHeaderSize = 30;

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

std::optional<std::string> ZipPackage::read(std::string_view name) {
    GsfPtr<GsfInput> member;
    GsfInfile* folder = archive_->zip.get();
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        const std::string part(name.substr(begin, end - begin));
        begin = end + 1;
        if (part.empty()) continue;
        if (member && !GSF_IS_INFILE(member.get())) return std::nullopt;
        if (member) folder = GSF_INFILE(member.get());
        // Part names of a package are compared without regard to letter case.
        GsfPtr<GsfInput> child = ChildInAnyCase(folder, part);
        if (!child) return std::nullopt;
        member = std::move(child);
    }
    if (!member ||
        (GSF_IS_INFILE(member.get()) && gsf_infile_num_children(GSF_INFILE(member.get())) >= 0)) {
        return std::nullopt;
    }
    const gsf_off_t size = gsf_input_size(member.get());
    if (size < 0) return std::nullopt;
    if (std::size_t(size) > budget_) RefuseFile(path_, "его содержимое слишком велико");
    std::string bytes;
    bytes.reserve(std::size_t(size));
    for (gsf_off_t left = size; left > 0;) {
        const gsf_off_t count = std::min(left, ReadChunk);
        const guint8* chunk = gsf_input_read(member.get(), std::size_t(count), nullptr);
        if (!chunk) return std::nullopt;
        bytes.append(reinterpret_cast<const char*>(chunk), std::size_t(count));
        left -= count;
    }
    budget_ -= bytes.size();
    return bytes;
}

bool FirstZipMemberIs(std::string_view bytes, std::string_view name) {
    if (bytes.size() < LocalHeaderSize ||
        bytes.substr(0, LocalHeaderSignature.size()) != LocalHeaderSignature) {
        return false;
    }
    const std::size_t nameLength = littleEndian16(bytes, 26);
    return bytes.substr(LocalHeaderSize, nameLength) == name;
}

}  // namespace sheetfiles
