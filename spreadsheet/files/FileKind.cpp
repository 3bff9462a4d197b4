#include "spreadsheet/files/FileKind.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>

#include <array>
#include <cstdint>
#include <optional>

#include "spreadsheet/files/CompoundFileCheck.h"
#include "spreadsheet/files/GsfChildren.h"
#include "spreadsheet/files/GsfPtr.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/PackageParts.h"
#include "spreadsheet/files/ZipPackage.h"

namespace sheetfiles {

namespace {

constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::array<std::string_view, 2> OfficeDocumentTypes{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
};
constexpr std::array<std::string_view, 4> SpreadsheetContentTypes{
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml",
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml",
    "application/vnd.ms-excel.template.macroEnabled.main+xml",
};

template <std::size_t N>
bool oneOf(std::string_view text, const std::array<std::string_view, N>& choices) {
    for (std::string_view choice : choices) {
        if (text == choice) return true;
    }
    return false;
}

WorkbookKind compoundKind(std::string_view bytes, const std::string& path) {
    // libgsf trusts the structure it reads; what it must not see is refused first.
    if (!files::IsSoundCompoundFile(bytes)) DamagedFile(path);
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                gsf_off_t(bytes.size()), FALSE));
    GsfPtr<GsfInfile> container(input ? gsf_infile_msole_new(input.get(), nullptr) : nullptr);
    if (!container) DamagedFile(path);
    if (WorkbookStream(container.get())) return WorkbookKind::Xls;
    if (ChildInAnyCase(container.get(), "EncryptedPackage"))
        RefuseFile(path, "книга защищена паролем");
    DamagedFile(path);
}

std::optional<WorkbookKind> zipKind(std::string_view bytes, const std::string& path) {
    std::unique_ptr<ZipPackage> package = ZipPackage::Open(bytes, path);
    if (!package) return std::nullopt;
    if (FirstZipMemberIs(bytes, "mimetype")) {
        const std::optional<std::string> mimeType = package->read("mimetype");
        if (mimeType && *mimeType == OdsMimeType) return WorkbookKind::Ods;
    }
    for (const PartRelationship& relationship : ReadRelationships(*package, "")) {
        if (oneOf(relationship.type, OfficeDocumentTypes) &&
            oneOf(ContentTypeOf(*package, relationship.target), SpreadsheetContentTypes)) {
            return WorkbookKind::Xlsx;
        }
    }
    DamagedFile(path);
}

// Text has no control characters but tab, line ends, form feed and the end-of-file mark.
bool isText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 0x1A) {
            return false;
        }
    }
    return true;
}

// An Excel 2.x-4.0 worksheet, or a workbook stream outside its container: a BOF record of
// BIFF2, 3, 4 or 5-8 (type 0x0009, 0x0209, 0x0409 or 0x0809) of 4 to 20 bytes.
bool isBareBiffStream(std::string_view bytes) {
    if (bytes.size() < 8 || bytes[0] != '\x09') return false;
    const auto high = std::uint8_t(bytes[1]);
    const unsigned size = std::uint8_t(bytes[2]) | unsigned(std::uint8_t(bytes[3])) << 8;
    return (high == 0x00 || high == 0x02 || high == 0x04 || high == 0x08) && size >= 4 &&
           size <= 20;
}

}  // namespace

WorkbookKind DetectWorkbookKind(std::string_view bytes, const std::string& path) {
    if (bytes.starts_with(CompoundSignature)) return compoundKind(bytes, path);
    if (isBareBiffStream(bytes)) return WorkbookKind::Xls;
    if (std::optional<WorkbookKind> kind = zipKind(bytes, path)) return *kind;
    if (!isText(bytes)) DamagedFile(path);
    return WorkbookKind::Text;
}

}  // namespace sheetfiles
