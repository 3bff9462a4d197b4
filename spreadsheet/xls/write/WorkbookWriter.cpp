#include "spreadsheet/xls/write/WorkbookWriter.h"

#include <QSet>
#include <QString>
#include <vector>

#include "platform/CodePage.h"
#include "spreadsheet/xls/write/FormatLimitError.h"
#include "spreadsheet/xls/write/FormatTable.h"
#include "spreadsheet/xls/write/SharedStrings.h"
#include "spreadsheet/xls/write/SheetWriter.h"
#include "spreadsheet/xls/write/UnicodeText.h"

namespace xls {

namespace {

constexpr int MaxSheetNameChars = 31;
constexpr std::uint16_t CodePageUtf16 = 1200;
constexpr std::size_t MinStreamSize = 4096;

// CODEPAGE: the code page of byte strings (2); 1200 says every text is Unicode.
void WriteCodePage(RecordSink& sink) {
    ByteBuffer body;
    body.u16(CodePageUtf16);
    sink.record(rec::CodePage, body);
}

// WINDOW1: window position and size in twips (2 each), options (2: scroll bars and sheet
// tabs shown), active sheet (2), first sheet tab shown (2), selected sheets (2), width of
// the tab bar in 1/1000 of the window (2).
void WriteWindow1(RecordSink& sink) {
    ByteBuffer body;
    body.u16(0);
    body.u16(0);
    body.u16(16000);
    body.u16(9000);
    body.u16(0x0038);
    body.u16(0);
    body.u16(0);
    body.u16(1);
    body.u16(600);
    sink.record(rec::Window1, body);
}

// DATEMODE: 0, date values count days from 1900.
void WriteDateMode(RecordSink& sink) {
    ByteBuffer body;
    body.u16(0);
    sink.record(rec::DateMode, body);
}

std::string SheetLabel(const sheet::Worksheet& sheet) {
    return "лист «" + BytesToUtf8(sheet.name()) + "»";
}

// Raises FormatLimitError for a sheet name that Excel refuses: empty, above 31 characters,
// holding one of : \ / ? * [ ], starting or ending with an apostrophe, or the name of an
// earlier sheet in other letter case.
void CheckSheetNames(const sheet::Workbook& book) {
    QSet<QString> seen;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const sheet::Worksheet& sheet = book.sheet(i);
        const QString name = DecodeBytes(sheet.name());
        auto refuse = [&](const std::string& why) {
            throw FormatLimitError(SheetLabel(sheet) + ": " + why);
        };
        if (name.isEmpty()) refuse("пустое имя листа");
        if (name.size() > MaxSheetNameChars) refuse("имя листа длиннее 31 знака");
        for (QChar c : QStringLiteral(":\\/?*[]")) {
            if (name.contains(c)) refuse("имя листа содержит недопустимый знак");
        }
        if (name.startsWith('\'') || name.endsWith('\'')) {
            refuse("имя листа начинается или кончается апострофом");
        }
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded)) refuse("в книге два листа с таким именем");
        seen.insert(folded);
    }
}

// BOUNDSHEET: stream offset of the sheet's BOF (4), visibility (1: 0 visible), sheet type
// (1: 0 worksheet), name (ShortXLUnicodeString). Returns the position of the offset field,
// to be filled in once the offset is known.
std::size_t WriteBoundSheet(RecordSink& sink, const std::u16string& name) {
    const std::size_t offsetField = sink.position() + 4;
    ByteBuffer body;
    body.u32(0);
    body.u8(0);
    body.u8(0);
    PutShortUnicodeString(body, name);
    sink.record(rec::BoundSheet, body);
    return offsetField;
}

// The print title rows of every sheet that has them, as the built-in name Print_Titles of that
// sheet referring to whole rows of it:
// SUPBOOK of the workbook itself: its sheet count (2), 0x0401 (2).
// EXTERNSHEET: reference count (2), then per reference the SUPBOOK (2: 0), first and last
// sheet (2 each).
// NAME: options (2: 0x0020 built-in), shortcut key (1), name length (1: 1), formula size (2),
// unused (2), sheet index + 1 (2), four text lengths (1 each: 0), the name as one
// compressed character (1: 0; 1: 0x07 Print_Titles), the formula: one absolute area of
// whole rows (1: 0x3B, reference (2), first and last row (2 each), first and last column
// (2 each: 0, 255)).
void WritePrintTitles(RecordSink& sink, const sheet::Workbook& book) {
    std::vector<int> titled;
    for (int i = 0; i < book.sheetCount(); ++i) {
        if (book.sheet(i).printTitles()) titled.push_back(i);
    }
    if (titled.empty()) return;
    ByteBuffer supBook;
    supBook.u16(std::uint16_t(book.sheetCount()));
    supBook.u16(0x0401);
    sink.record(rec::SupBook, supBook);
    ByteBuffer externSheet;
    externSheet.u16(std::uint16_t(titled.size()));
    for (int i : titled) {
        externSheet.u16(0);
        externSheet.u16(std::uint16_t(i));
        externSheet.u16(std::uint16_t(i));
    }
    sink.record(rec::ExternSheet, externSheet);
    for (std::size_t ref = 0; ref < titled.size(); ++ref) {
        const sheet::RowSpan rows = *book.sheet(titled[ref]).printTitles();
        ByteBuffer name;
        name.u16(0x0020);
        name.u8(0);
        name.u8(1);
        name.u16(11);
        name.u16(0);
        name.u16(std::uint16_t(titled[ref] + 1));
        name.u32(0);
        name.u8(0);
        name.u8(0x07);
        name.u8(0x3B);
        name.u16(std::uint16_t(ref));
        name.u16(std::uint16_t(rows.first - 1));
        name.u16(std::uint16_t(rows.last - 1));
        name.u16(0);
        name.u16(sheet::Worksheet::MaxCols - 1);
        sink.record(rec::Name, name);
    }
}

}  // namespace

std::string WriteWorkbookStream(const sheet::Workbook& book, const std::string& dateFormatCode) {
    if (book.sheetCount() < 1 || book.sheetCount() > sheet::Workbook::MaxSheets) {
        throw FormatLimitError("в книге должно быть от 1 до 255 листов");
    }
    CheckSheetNames(book);

    // The formats and texts of every cell first: the globals that hold them come before the
    // sheets, which then go straight after them into the one stream.
    FormatTable formats(dateFormatCode);
    SharedStrings strings;
    auto forEachSheet = [&](auto&& each) {
        for (int i = 0; i < book.sheetCount(); ++i) {
            try {
                each(i, book.sheet(i));
            } catch (const FormatLimitError& error) {
                throw FormatLimitError(SheetLabel(book.sheet(i)) + ", " + error.what());
            }
        }
    };
    std::vector<SheetTexts> texts;
    forEachSheet([&](int, const sheet::Worksheet& sheet) {
        texts.push_back(AddSheetCells(sheet, formats, strings));
    });

    RecordSink sink;
    WriteBof(sink, BofGlobals);
    WriteCodePage(sink);
    WriteWindow1(sink);
    WriteDateMode(sink);
    formats.write(sink);
    std::vector<std::size_t> offsetFields;
    for (int i = 0; i < book.sheetCount(); ++i) {
        offsetFields.push_back(WriteBoundSheet(sink, ToUtf16(book.sheet(i).name())));
    }
    WritePrintTitles(sink, book);
    strings.write(sink);
    WriteEof(sink);

    forEachSheet([&](int i, const sheet::Worksheet& sheet) {
        if (sink.position() > UINT32_MAX) throw FormatLimitError("книга больше 4 ГБ");
        sink.patch32(offsetFields[i], std::uint32_t(sink.position()));
        WriteSheet(sink, sheet, i == 0, formats, texts[i]);
    });
    std::string stream = sink.take();
    // A smaller stream would go into the compound file's mini stream, which not every reader
    // takes. Readers take zero bytes after the last EOF for the end of the stream.
    if (stream.size() < MinStreamSize) stream.resize(MinStreamSize, '\0');
    return stream;
}

}  // namespace xls
