/*
 * Opens the zip package, follows its root relationship to the workbook part and reads from that
 * the sheet list, the date system and the print titles. Shared strings and styles are loaded next,
 * because cells refer to both by index. Each listed sheet is then found through its relationship
 * id and streamed into a new worksheet, in list order. A missing package, workbook part or
 * worksheet part ends the load, while missing strings or styles leave their tables as constructed.
 */
#include "spreadsheet/xlsx/XlsxLoad.h"

#include <map>

#include "spreadsheet/files/CellReference.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/PackageParts.h"
#include "spreadsheet/files/ReadMemory.h"
#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/files/ZipPackage.h"
#include "spreadsheet/xlsx/XlsxSheet.h"

namespace xlsx {

namespace {

using sheetfiles::ParseBool;
using sheetfiles::ParseLong;
using L = QLatin1StringView;

// One sheet element of the workbook part. The relationship id leads to the part with the cells;
// the print titles are filled in after the whole part has been read.
struct SheetEntry {
    std::string name;
    std::string relationshipId;
    std::optional<sheet::RowSpan> printTitles;
};

struct WorkbookPart {
    std::vector<SheetEntry> sheets;
    sheetfiles::DateSystem dates = sheetfiles::DateSystem::From1900;
};

// The rows of a print titles definition ("'Прайс'!$1:$2" or "Прайс!$A:$A,Прайс!$1:$3").
std::optional<sheet::RowSpan> titleRows(QStringView definition) {
    // The first area made of whole rows wins. A comma inside a quoted sheet name splits too:
    // 'A,B'!$1:$2 gives 'A, passed over for want of a colon, and B'!$1:$2, which yields rows 1 to
    // 2.
    for (QStringView area : definition.split(u',')) {
        // Without an exclamation mark bang is -1, and mid(0) takes the whole area.
        const qsizetype bang = area.lastIndexOf(u'!');
        const QStringView rows = area.mid(bang + 1).trimmed();
        const qsizetype colon = rows.indexOf(u':');
        if (colon < 0) continue;
        sheetfiles::CellReference first, last;
        // A column on either end means the area is not whole rows, so $A:$A is passed over. With
        // the rows in order and the last within MaxRows, the casts to int below cannot overflow.
        if (!sheetfiles::ParseCellReference(rows.left(colon), first, true) ||
            !sheetfiles::ParseCellReference(rows.mid(colon + 1), last, true) || first.col != 0 ||
            last.col != 0 || first.row > last.row || last.row > sheet::Worksheet::MaxRows) {
            continue;
        }
        return sheet::RowSpan{int(first.row), int(last.row)};
    }
    return std::nullopt;
}

WorkbookPart readWorkbookPart(const std::string& bytes, const std::string& path) {
    WorkbookPart part;
    // Keyed by localSheetId, the position of a sheet element counted from 0. The titles are
    // matched to the sheets after the loop, when the list is complete.
    std::map<long long, std::optional<sheet::RowSpan>> titles;
    sheetfiles::XmlReading xml(bytes, path);
    while (xml.nextElement()) {
        if (xml.is(L("workbookPr"))) {
            if (ParseBool(xml.attribute(L("date1904")), false)) {
                part.dates = sheetfiles::DateSystem::From1904;
            }
        } else if (xml.is(L("sheet"))) {
            part.sheets.push_back({xml.attribute(L("name")).toString().toStdString(),
                                   xml.attribute(L("id")).toString().toStdString(), std::nullopt});
        } else if (xml.is(L("definedName"))) {
            long long sheetIndex = 0;
            const bool local = ParseLong(xml.attribute(L("localSheetId")), sheetIndex);
            const bool printTitles = xml.attribute(L("name")) == u"_xlnm.Print_Titles";
            const QString definition = xml.text();
            // Only a name local to a sheet counts; a workbook-wide one does not say whose rows it
            // means.
            if (local && printTitles) titles[sheetIndex] = titleRows(definition);
        }
    }
    for (const auto& [index, rows] : titles) {
        // An index that points at no listed sheet is dropped without failing the load.
        if (index >= 0 && index < (long long)part.sheets.size()) {
            part.sheets[std::size_t(index)].printTitles = rows;
        }
    }
    return part;
}

}  // namespace

std::unique_ptr<sheet::Workbook> LoadXlsx(std::string_view bytes, const std::string& path,
                                          sheetfiles::LoadNotes& notes) {
    std::unique_ptr<sheetfiles::ZipPackage> package = sheetfiles::ZipPackage::Open(bytes, path);
    if (!package) sheetfiles::DamagedFile(path);
    const sheetfiles::PartRelationship* office = nullptr;
    const auto rootRelationships = sheetfiles::ReadRelationships(*package, "");
    office = sheetfiles::FindRelationship(rootRelationships, "officeDocument");
    if (!office) sheetfiles::DamagedFile(path);
    const std::string workbookName = office->target;
    const std::optional<std::string> workbookBytes = package->read(workbookName);
    if (!workbookBytes) sheetfiles::DamagedFile(path);
    const WorkbookPart workbook = readWorkbookPart(*workbookBytes, path);
    if (workbook.sheets.empty()) sheetfiles::DamagedFile(path);

    const auto relationships = sheetfiles::ReadRelationships(*package, workbookName);
    XlsxBook book;
    book.dates = workbook.dates;
    // Without this part the table stays empty, and cells that refer to it are read as empty.
    if (const auto* strings = sheetfiles::FindRelationship(relationships, "sharedStrings")) {
        if (std::unique_ptr<QIODevice> part = package->stream(strings->target)) {
            sheetfiles::XmlReading xml(std::move(part), path);
            book.sharedStrings = ReadSharedStrings(xml);
        }
    }
    if (const auto* styles = sheetfiles::FindRelationship(relationships, "styles")) {
        if (auto part = package->read(styles->target)) book.styles = ReadXlsxStyles(*part, path);
    }

    auto result = std::make_unique<sheet::Workbook>();
    // Made before the first sheet is read and alive until the return, so it spans the filling of
    // the workbook. Its second argument is the size of what is already held: the file's bytes and
    // the shared strings.
    const sheetfiles::ReadMemoryLimit limit(*result,
                                            bytes.size() + book.sharedStrings.memoryBytes());
    for (const SheetEntry& entry : workbook.sheets) {
        const sheetfiles::PartRelationship* target = nullptr;
        for (const auto& relationship : relationships) {
            if (relationship.id == entry.relationshipId) target = &relationship;
        }
        // Comparing only the end of the type accepts both transitional and strict files, whose
        // types differ in the prefix. Chart sheets and entries without a relationship are left
        // out.
        if (!target || !target->type.ends_with("/worksheet")) continue;
        std::unique_ptr<QIODevice> part = package->stream(target->target);
        if (!part) sheetfiles::DamagedFile(path);
        // Tested after the skip above, so only worksheets count towards the limit, and before
        // addSheet, so the limit is not exceeded.
        if (result->sheetCount() == sheet::Workbook::MaxSheets) {
            sheetfiles::RefuseFile(path, "в книге больше 255 листов");
        }
        sheet::Worksheet& worksheet = result->addSheet(entry.name);
        sheetfiles::SheetBuilder builder(worksheet, notes);
        sheetfiles::XmlReading xml(std::move(part), path);
        ReadXlsxSheet(xml, book, builder);
        // The titles travel with the entry, so a skipped chart sheet does not shift them to a
        // neighbour.
        worksheet.setPrintTitles(entry.printTitles);
    }
    // The list was not empty, but none of its entries led to a worksheet.
    if (result->sheetCount() == 0) sheetfiles::DamagedFile(path);
    return result;
}

}  // namespace xlsx
