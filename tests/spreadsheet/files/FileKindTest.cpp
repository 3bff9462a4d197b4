/*
 * Checks that opening a workbook goes by the content of the file and not its name, and that what
 * can't be opened is refused with the exact message a user sees. Most inputs are zip packages:
 * text fragments of a Python dict are joined, Python writes the package into a temporary
 * directory, and the file is opened by the same call as any other. Variants are made by replacing
 * text in the joined dict before it is written. Encrypted containers are built with libgsf and a
 * styled OpenDocument sheet with odfpy, while refusals are compared through a helper that turns
 * the exception into its message.
 */
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/Python.h"

namespace {

using sheet::CellValue;

// Only EOleException is turned into text; an exception of another type leaves the helper and fails
// the test. "no error" stands for a successful read, and the attribute test below compares against
// it.
std::string ErrorOf(const std::string& path) {
    try {
        spreadsheet::ReadWorkbookFile(path, FormatSettings::Russian());
    } catch (const EOleException& error) {
        return error.Message();
    }
    return "no error";
}

std::string Refused(const std::string& path, const std::string& why) {
    return "Не удалось открыть файл «" + path + "»: " + why;
}

std::string NotAWorkbook(const std::string& path) {
    return Refused(path, "файл не является книгой электронных таблиц или повреждён");
}

// A zip package made by Python's zipfile: `members` is a Python dict literal of names and
// texts (or bytes).
bool WriteZip(const TempDir& dir, const std::string& name, const std::string& members) {
    // `name` and `members` are pasted into the script as they are, so `name` must not hold a
    // single quote and `members` must be a valid Python expression. The name is relative, and the
    // tests look for the result in `dir`.
    return RunPython(dir, "import zipfile\nmembers = " + members + "\nwith zipfile.ZipFile('" +
                              name +
                              "', 'w', zipfile.ZIP_DEFLATED) as z:\n"
                              "    for n, t in members.items(): z.writestr(n, t)\n");
}

// An entry of a Python dict without its braces, for Package to join with others. It declares both
// a workbook and a word processing part, so the same list also serves the letter.docx case.
constexpr const char* ContentTypes =
    R"('[Content_Types].xml': '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')";
constexpr const char* RootRels =
    R"('_rels/.rels': '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')";
// The sheet is reached through rId1, whose target is relative to xl/. It must agree with the
// sheet's member name in Package.
constexpr const char* WorkbookParts =
    R"('xl/workbook.xml': '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Лист" sheetId="1" r:id="rId1"/></sheets></workbook>',
'xl/_rels/workbook.xml.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')";

// `sheet` is a Python expression, not bare XML: a quoted literal, or a computed value such as the
// one that makes 300 MB of spaces below.
std::string Package(const std::string& sheet) {
    return std::string("{") + ContentTypes + ",\n" + RootRels + ",\n" + WorkbookParts +
           ",\n'xl/worksheets/sheet1.xml': " + sheet + "}";
}

TEST(FileKind, TellsTheKindByContentNotByName) {
    TempDir dir;
    const std::string sheetXml =
        R"('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Хлеб</t></is></c><c r="B1"><v>45.5</v></c></row></sheetData></worksheet>')";
    ASSERT_TRUE(WriteZip(dir, "package.xls", Package(sheetXml)));
    const auto zipNamedXls = spreadsheet::ReadWorkbookFile(dir.file("package.xls").string());
    EXPECT_EQ(zipNamedXls.book->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(zipNamedXls.book->sheet(0).value(1, 2), CellValue::Double(45.5));

    const auto text = dir.write("text.xlsx", "Хлеб;45,5\n");
    // The Russian settings matter here: with them the comma in "45,5" is the decimal sign and the
    // semicolon parts the cells.
    const auto textNamedXlsx =
        spreadsheet::ReadWorkbookFile(text.string(), FormatSettings::Russian());
    EXPECT_EQ(textNamedXlsx.book->sheet(0).value(1, 2), CellValue::Double(45.5));

    sheet::Workbook book;
    book.addSheet("Прайс").setValue(1, 1, CellValue::Text("Соль"));
    const std::string xls = dir.file("book.csv").string();
    xls::SaveWorkbook(book, xls);
    EXPECT_EQ(spreadsheet::ReadWorkbookFile(xls).book->sheet(0).value(1, 1),
              CellValue::Text("Соль"));
}

// Every replacement of `from` by `to` in `text`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a `to` that contains `from` does not loop:
    // "aa" with "a" replaced by "ab" becomes "aba" and then "abab". `from` must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(FileKind, ReadsStrictMacroEnabledAndTemplatePackages) {
    TempDir dir;
    const std::string sheetXml =
        R"('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Хлеб</t></is></c></row></sheetData></worksheet>')";
    const std::string transitional = Package(sheetXml);
    // The inner replacement changes the workbook's r prefix and the types of the root and
    // worksheet relationships, which all begin with that text. The outer one changes the namespace
    // of the workbook and the sheet. The namespaces of the package itself are the same in both
    // forms and stay.
    const std::string strict =
        Replaced(Replaced(transitional,
                          "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                          "http://purl.oclc.org/ooxml/officeDocument/relationships"),
                 "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                 "http://purl.oclc.org/ooxml/spreadsheetml/main");
    const std::string mainType =
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
    struct Case {
        const char* name;
        std::string members;
    };
    const Case cases[] = {
        {"strict.xlsx", strict},
        {"macros.xlsm",
         Replaced(transitional, mainType, "application/vnd.ms-excel.sheet.macroEnabled.main+xml")},
        {"template.xltx",
         Replaced(transitional, mainType,
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteZip(dir, c.name, c.members));
        const auto read = spreadsheet::ReadWorkbookFile(dir.file(c.name).string());
        EXPECT_EQ(read.book->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
    }
    // Only the declared type of the main part changes here; the relationships still lead to a
    // well-formed workbook. The refusal shows that the content type decides.
    ASSERT_TRUE(WriteZip(dir, "other.xlsx", Replaced(transitional, mainType, "application/xml")));
    const std::string other = dir.file("other.xlsx").string();
    EXPECT_EQ(ErrorOf(other), NotAWorkbook(other));
}

TEST(FileKind, RefusesWhatIsNoWorkbook) {
    TempDir dir;
    const std::string folder = dir.path().string();
    EXPECT_EQ(ErrorOf(folder), NotAWorkbook(folder));
    const std::string missing = dir.file("missing.xlsx").string();
    EXPECT_EQ(ErrorOf(missing), Refused(missing, "файл не найден"));
    // Nothing ever writes to this pipe, so a reader that opened it in the blocking way would hang
    // the test.
    const std::string fifo = dir.file("fifo.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf(fifo), NotAWorkbook(fifo));
    // The device gives bytes without end, so reading it to the end to judge its content would
    // never finish.
    EXPECT_EQ(ErrorOf("/dev/zero"), NotAWorkbook("/dev/zero"));
    // The length is given because the text holds a zero byte; without it the string would stop
    // after two bytes.
    const std::string binary = dir.write("binary.xls", std::string("\x01\x02\x00\x7F", 4)).string();
    EXPECT_EQ(ErrorOf(binary), NotAWorkbook(binary));
    // It starts with the signature of a zip entry but has no archive behind it, so recognising the
    // signature is not enough to accept it.
    const std::string broken = dir.write("broken.xlsx", "PK\x03\x04 not really a zip").string();
    EXPECT_EQ(ErrorOf(broken), NotAWorkbook(broken));

    // A word processing document is a package too, but no workbook.
    ASSERT_TRUE(WriteZip(
        dir, "letter.docx",
        std::string("{") + ContentTypes + ", " +
            R"('_rels/.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>', 'word/document.xml': '<document/>'})"));
    const std::string docx = dir.file("letter.docx").string();
    EXPECT_EQ(ErrorOf(docx), NotAWorkbook(docx));
}

TEST(FileKind, RefusesAnEncryptedWorkbook) {
    TempDir dir;
    const std::string path = dir.file("secret.xlsx").string();
    GsfOutput* file = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_TRUE(file);
    GsfOutfile* container = gsf_outfile_msole_new(file);
    // The streams hold a few filler bytes and no real encryption data, so the refusal has to come
    // from their being there.
    for (const char* name : {"EncryptionInfo", "EncryptedPackage"}) {
        GsfOutput* stream = gsf_outfile_new_child(container, name, FALSE);
        gsf_output_write(stream, 8, reinterpret_cast<const guint8*>("\x01\x02\x03\x04....."));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    // Closing the container writes its directory, so this comes after the children are closed and
    // before the file is read.
    gsf_output_close(GSF_OUTPUT(container));
    g_object_unref(container);
    g_object_unref(file);
    EXPECT_EQ(ErrorOf(path), Refused(path, "книга защищена паролем"));

    // An OpenDocument file saved with a password: its manifest gives the parts' encryption.
    ASSERT_TRUE(WriteZip(dir, "secret.ods",
                         R"({'mimetype': 'application/vnd.oasis.opendocument.spreadsheet',
'META-INF/manifest.xml': '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"><manifest:encryption-data manifest:checksum-type="SHA1/1K"/></manifest:file-entry></manifest:manifest>',
'content.xml': b'\x8f\x01\x02'})"));
    const std::string ods = dir.file("secret.ods").string();
    // The bytes of content.xml are not XML. The answer must still be the password and not a
    // damaged file.
    EXPECT_EQ(ErrorOf(ods), Refused(ods, "книга защищена паролем"));
}

// "Open" tells of a cut to the grid only where cells with content lie past it, not for formats
// or empty cells past it, which spreadsheets write to the end of their grid.
TEST(FileKind, TellsOfTheCutOnlyForContentPastTheGrid) {
    TempDir dir;
    // Gives a quoted Python literal, as Package expects, with `cells` placed after A1 in row 1.
    auto sheet = [](const std::string& cells) {
        return "'<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>" +
               cells + "</row></sheetData></worksheet>'";
    };
    // Column IW is 9 * 26 + 23 = 257, the first past a grid of 256 columns, and XFD is 16384. The
    // first cell has only a style and the second a type without a value, so the cut loses no
    // content.
    ASSERT_TRUE(WriteZip(dir, "styled.xlsx",
                         Package(sheet("<c r=\"IW1\" s=\"1\"/><c r=\"XFD1\" t=\"s\" s=\"1\"/>"))));
    ASSERT_TRUE(WriteZip(dir, "far.xlsx", Package(sheet("<c r=\"IW1\"><v>2</v></c>"))));
    EXPECT_FALSE(spreadsheet::ReadWorkbookFile(dir.file("styled.xlsx").string()).notes.cutToGrid);
    EXPECT_TRUE(spreadsheet::ReadWorkbookFile(dir.file("far.xlsx").string()).notes.cutToGrid);

    // In the first row the text is followed by 300 + 1 styled cells, so columns 2 to 302 are
    // filled with yellow and no text. The single styled cell of `far` is in row 1 + 69998 + 1 =
    // 70000. The large repeat counts stand for runs of cells that hold nothing but formats.
    ASSERT_TRUE(RunPython(dir, R"(
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style, TableCellProperties
from odf.table import Table, TableRow, TableCell
from odf.text import P
doc = OpenDocumentSpreadsheet()
yellow = Style(name="yellow", family="table-cell")
yellow.addElement(TableCellProperties(backgroundcolor="#ffff00"))
doc.automaticstyles.addElement(yellow)
table = Table(name="Прайс")
first = TableRow()
bread = TableCell(valuetype="string")
bread.addElement(P(text="Хлеб"))
first.addElement(bread)
first.addElement(TableCell(stylename=yellow, numbercolumnsrepeated="300"))
first.addElement(TableCell(stylename=yellow))
table.addElement(first)
empty = TableRow(numberrowsrepeated="69998")
empty.addElement(TableCell(numbercolumnsrepeated="16384"))
table.addElement(empty)
far = TableRow()
far.addElement(TableCell(stylename=yellow))
table.addElement(far)
rest = TableRow(numberrowsrepeated="978577")
rest.addElement(TableCell(stylename=yellow, numbercolumnsrepeated="16384"))
table.addElement(rest)
doc.spreadsheet.addElement(table)
doc.save("styled.ods")
)"));
    const auto ods = spreadsheet::ReadWorkbookFile(dir.file("styled.ods").string());
    EXPECT_EQ(ods.book->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
    // The last column kept lies inside the styled run, so its format must survive the cut. Colours
    // hold red in the lowest byte, so #ffff00 reads as 0x00FFFF.
    EXPECT_EQ(ods.book->sheet(0).format(1, 256).fillColor, 0x00FFFF);
    EXPECT_FALSE(ods.notes.cutToGrid);
}

// Part names of a package are compared without regard to letter case: a part named otherwise
// than its relationship names it is the same part.
TEST(FileKind, ReadsPartsNamedInAnotherLetterCase) {
    TempDir dir;
    const std::string sheetXml =
        R"('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>45.5</v></c></row></sheetData></worksheet>')";
    std::string members = Package(sheetXml);
    // Replaces the first match only. `what` must occur in the text: otherwise find gives npos and
    // replace throws, which fails the test instead of leaving the package unchanged.
    auto replace = [&](const std::string& what, const std::string& with) {
        members.replace(members.find(what), what.size(), with);
    };
    // Only the member's name in the zip changes; the relationship goes on naming
    // worksheets/sheet1.xml.
    replace("'xl/worksheets/sheet1.xml'", "'xl/Worksheets/SHEET1.xml'");
    replace("Target=\"worksheets/sheet1.xml\"/>",
            "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "sharedStrings\" Target=\"sharedStrings.xml\"/>");
    // The insertion goes just before the closing brace of the dict. The stored name has a capital
    // S, unlike its relationship's target.
    members.insert(
        members.size() - 1,
        R"(, 'xl/SharedStrings.xml': '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Хлеб</t></si></sst>')");
    ASSERT_TRUE(WriteZip(dir, "cases.xlsx", members));
    const auto read = spreadsheet::ReadWorkbookFile(dir.file("cases.xlsx").string());
    // A1 holds index 0 into the shared strings, so its text appears only if both the sheet and the
    // strings were found under their differing names.
    EXPECT_EQ(read.book->sheet(0).value(1, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(read.book->sheet(0).value(1, 2), CellValue::Double(45.5));
}

TEST(FileKind, RefusesAZipBombAndADocumentType) {
    TempDir dir;
    // 300 << 20 is 300 MB of spaces, which deflate shrinks to well under a megabyte. The file on
    // disk is small, and only its unpacked size gives it away.
    ASSERT_TRUE(WriteZip(dir, "bomb.xlsx", Package("b'<a>' + b' ' * (300 << 20) + b'</a>'")));
    const std::string bomb = dir.file("bomb.xlsx").string();
    EXPECT_EQ(ErrorOf(bomb), Refused(bomb, "его содержимое слишком велико"));

    ASSERT_TRUE(WriteZip(
        dir, "entities.xlsx",
        Package(
            R"('<?xml version="1.0"?><!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>')")));
    const std::string entities = dir.file("entities.xlsx").string();
    // The entities expand to just 10 * 10 = 100 characters, so it is the declaration that is
    // refused and not the size of the text.
    EXPECT_EQ(ErrorOf(entities), Refused(entities, "в его XML есть объявление типа документа"));
}

// An element of a great many attributes would cost their number squared to read: past 256 the
// file is refused before the element is read, wherever it lies in the part. Values holding
// "=", ">" or a quote of the other kind count for nothing.
TEST(FileKind, RefusesAnElementOfTooManyAttributes) {
    TempDir dir;
    const std::string start =
        R"(b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
b'<sheetData>')";
    // The byte literal is left open after the first two attributes. The text added in the loop
    // closes it, appends the generated attributes and opens the literal that `end` finishes.
    const std::string row = R"( + b'<row r="1"><c r="A1" t="inlineStr" )";
    const std::string end = R"(><is><t>bread</t></is></c></row></sheetData></worksheet>')";
    // Rows of cells before the element, 100 KB of them, that the part is read a chunk at a
    // time through.
    const std::string rowsBefore =
        R"( + b''.join(b'<row r="%d"><c><v>1</v></c></row>' % (i + 2) for i in range(3000)))";
    // The cell already has r and t, so 254 generated attributes make exactly 256 and are accepted,
    // while 255 make 257 and are refused. The 3000 rows before the late elements carry an r each,
    // so late-limit.xlsx also shows that attributes are counted per element. c_str() gives all the
    // tuples one type, as the list requires.
    for (const auto& [name, attributes, before, refused] :
         {std::tuple{"many.xlsx", 100000, "", true}, std::tuple{"limit.xlsx", 256 - 2, "", false},
          std::tuple{"over.xlsx", 256 - 1, "", true},
          std::tuple{"late.xlsx", 256 - 1, rowsBefore.c_str(), true},
          std::tuple{"late-limit.xlsx", 256 - 2, rowsBefore.c_str(), false}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteZip(
            dir, name,
            Package(start + before + row + R"(' + b' '.join(b'x%d="a=\'>\'"' % i for i in range()" +
                    std::to_string(attributes) + R"()) + b')" + end)));
        const std::string path = dir.file(name).string();
        if (refused) {
            EXPECT_EQ(ErrorOf(path),
                      Refused(path, "в его XML есть элемент с более чем 256 атрибутами"));
        } else {
            EXPECT_EQ(ErrorOf(path), "no error");
        }
    }
}

}  // namespace
