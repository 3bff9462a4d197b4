/*
 * Tells the kind of a workbook from its bytes; the path is passed along for errors. The tests go
 * from the most definite mark to the least: compound signature, bare BIFF record, zip package,
 * then the opening of a text, with delimited text as what remains. Bytes recognized as a compound
 * file or a zip package are settled there: they get a kind or raise an error and are not tried as
 * text.
 */
#include "spreadsheet/files/FileKind.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "spreadsheet/files/CompoundFileReader.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/PackageParts.h"
#include "spreadsheet/files/ZipPackage.h"

namespace sheetfiles {

namespace {

constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// The same relationship in the transitional and the strict form of the standard.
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
    const std::optional<files::CompoundFileReader> container =
        files::CompoundFileReader::Open(bytes);
    // DamagedFile raises an error and does not return, so the container is present from here on.
    if (!container) DamagedFile(path);
    if (container->hasStream("Workbook") || container->hasStream("Book")) return WorkbookKind::Xls;
    // A workbook saved with a password is a compound file around the encrypted package, so it
    // arrives here and not in zipKind.
    if (container->hasStream("EncryptedPackage")) RefuseFile(path, "книга защищена паролем");
    DamagedFile(path);
}

// Nothing means that the bytes are no zip package and other kinds may be tried; a package that
// holds no known spreadsheet raises an error.
std::optional<WorkbookKind> zipKind(std::string_view bytes, const std::string& path) {
    std::unique_ptr<ZipPackage> package = ZipPackage::Open(bytes, path);
    if (!package) return std::nullopt;
    if (FirstZipMemberIs(bytes, "mimetype")) {
        const std::optional<std::string> mimeType = package->read("mimetype");
        if (mimeType && *mimeType == OdsMimeType) return WorkbookKind::Ods;
    }
    for (const PartRelationship& relationship : ReadRelationships(*package, "")) {
        // Text documents and presentations have the same relationship to their main part, so its
        // content type must tell a spreadsheet from them.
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
        // Without the cast, bytes from 0x80 up could be negative and pass for control characters;
        // as it is, text in UTF-8 or an 8-bit code page is accepted.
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
    // Eight bytes are the record's 4-byte header and its shortest body. The bytes 09 08 10 00 give
    // type 0x0809 and size 16.
    if (bytes.size() < 8 || bytes[0] != '\x09') return false;
    const auto high = std::uint8_t(bytes[1]);
    const unsigned size = std::uint8_t(bytes[2]) | unsigned(std::uint8_t(bytes[3])) << 8;
    return (high == 0x00 || high == 0x02 || high == 0x04 || high == 0x08) && size >= 4 &&
           size <= 20;
}

// The start of a text file in lower case, from its first character that is no blank, its byte
// order mark (UTF-8 or UTF-16) read.
std::string leadingText(std::string_view bytes) {
    constexpr std::size_t Length = 64;
    QString text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        // Up to four times the wanted length is read, so that some blanks at the start can be
        // trimmed and still leave enough. An odd last byte is left out.
        for (std::size_t at = 2; at + 1 < bytes.size() && text.size() < qsizetype(Length) * 4;
             at += 2) {
            const auto low = std::uint8_t(bytes[little ? at : at + 1]);
            const auto high = std::uint8_t(bytes[little ? at + 1 : at]);
            text += QChar(char16_t(low | high << 8));
        }
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        text = QString::fromUtf8(bytes.substr(0, Length * 4));
    }
    return text.trimmed().left(qsizetype(Length)).toLower().toStdString();
}

bool isWebPage(const std::string& start) {
    return start.starts_with("<html") || start.starts_with("<!doctype html") ||
           start.starts_with("<table");
}

// An XML spreadsheet of 2003: XML in that format's namespace.
bool isXmlSpreadsheet(std::string_view bytes, const std::string& start) {
    // The start is tested first, so only XML files are searched through for the namespace.
    return start.starts_with("<?xml") &&
           bytes.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos;
}

}  // namespace

WorkbookKind DetectWorkbookKind(std::string_view bytes, const std::string& path) {
    if (bytes.starts_with(CompoundSignature)) return compoundKind(bytes, path);
    if (isBareBiffStream(bytes)) return WorkbookKind::Xls;
    if (std::optional<WorkbookKind> kind = zipKind(bytes, path)) return *kind;
    const std::string start = leadingText(bytes);
    if (isWebPage(start)) return WorkbookKind::Html;
    // Must come before the text test, which such a file can pass, to be read as delimited values.
    if (isXmlSpreadsheet(bytes, start)) RefuseFile(path, "таблицы XML 2003 не поддерживаются");
    if (!isText(bytes)) DamagedFile(path);
    return WorkbookKind::Text;
}

}  // namespace sheetfiles
