#include "spreadsheet/html/HtmlLoad.h"

#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/CodePage.h"
#include "spreadsheet/csv/CsvLoad.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/ReadMemory.h"
#include "spreadsheet/files/SheetBuilder.h"
#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/model/TypedText.h"

namespace html {

namespace {

// The most characters a cell holds: a cell's characters past them are read over, not kept.
constexpr std::size_t MaxCellChars = 32767;
// The most columns and rows one cell spans, as browsers have them.
constexpr long long MaxColSpan = 1000;
constexpr long long MaxRowSpan = 65534;
// The part of the page in which its meta element names the encoding, and the bytes given to
// the parser at a time.
constexpr std::size_t CharsetHead = 1 << 16;
constexpr std::size_t Chunk = 1 << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The encoding that a meta element at the page's head names, in `charset=NAME` (its own
// attribute or a content type's parameter).
std::optional<std::string> metaCharset(std::string_view bytes) {
    std::string head(bytes.substr(0, CharsetHead));
    std::transform(head.begin(), head.end(), head.begin(), lower);
    const std::string_view text = head;
    for (std::size_t at = text.find("<meta"); at != std::string_view::npos;
         at = text.find("<meta", at + 5)) {
        const std::string_view tag = text.substr(at, text.find('>', at) - at);
        std::size_t pos = tag.find("charset");
        if (pos == std::string_view::npos) continue;
        pos += 7;
        while (pos < tag.size() && isBlank(tag[pos]))
            ++pos;
        if (pos >= tag.size() || tag[pos] != '=') continue;
        ++pos;
        while (pos < tag.size() && (isBlank(tag[pos]) || tag[pos] == '"' || tag[pos] == '\''))
            ++pos;
        const std::size_t start = pos;
        while (pos < tag.size() &&
               (std::isalnum(static_cast<unsigned char>(tag[pos])) || tag[pos] == '-' ||
                tag[pos] == '_' || tag[pos] == '.' || tag[pos] == ':')) {
            ++pos;
        }
        if (pos > start) return std::string(tag.substr(start, pos - start));
    }
    return std::nullopt;
}

// The converter of the page's encoding, its byte order mark taken off `bytes`.
xmlCharEncodingHandlerPtr pageEncoding(std::string_view& bytes) {
    static constexpr std::pair<std::string_view, const char*> Marks[] = {
        {"\xEF\xBB\xBF", "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
    for (const auto& [mark, name] : Marks) {
        if (bytes.starts_with(mark)) {
            bytes.remove_prefix(mark.size());
            return xmlFindCharEncodingHandler(name);
        }
    }
    if (const std::optional<std::string> name = metaCharset(bytes)) {
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name->c_str()))
            return handler;
    }
    const bool utf8 = Utf8CharactersLength(bytes, bytes.size()) != std::string_view::npos;
    return xmlFindCharEncodingHandler(utf8 ? "UTF-8" : "WINDOWS-1251");
}

// A span attribute's number: 1 where it is missing, no number or 0.
long long span(const xmlChar* value, long long most) {
    if (!value) return 1;
    std::string_view text(reinterpret_cast<const char*>(value));
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) return most;
    if (error != std::errc() || number < 1) return 1;
    return std::min(number, most);
}

// Lays the first table's cells out on the sheet as the parser meets its elements.
class TableReader {
public:
    TableReader(sheetfiles::SheetBuilder& sheet, const FormatSettings& settings)
        : sheet_(sheet), settings_(settings), coveredTo_(sheet::Worksheet::MaxCols + 1, 0) {}

    static void Start(void* self, const xmlChar* name, const xmlChar** attributes) {
        static_cast<TableReader*>(self)->start(Name(name), attributes);
    }
    static void End(void* self, const xmlChar* name) {
        static_cast<TableReader*>(self)->end(Name(name));
    }
    static void Characters(void* self, const xmlChar* chars, int length) {
        static_cast<TableReader*>(self)->characters(
            std::string_view(reinterpret_cast<const char*>(chars), std::size_t(length)));
    }

    void setParser(htmlParserCtxtPtr parser) { parser_ = parser; }
    bool done() const { return done_; }

private:
    static std::string_view Name(const xmlChar* name) {
        return reinterpret_cast<const char*>(name);
    }

    void start(std::string_view name, const xmlChar** attributes) {
        if (done_) return;
        if (name == "table" && ++depth_ == 1) return;
        if (depth_ == 0) return;
        if (depth_ > 1) {
            // A table inside a cell is that cell's text, its cells apart.
            if (name == "td" || name == "th" || name == "tr" || name == "table") add(' ');
            if (name == "br") add('\n');
            return;
        }
        if (name == "tr") {
            endCell();
            ++row_;
            col_ = 0;
        } else if (name == "td" || name == "th") {
            startCell(attributes);
        } else if (name == "br") {
            add('\n');
        }
    }

    void end(std::string_view name) {
        if (done_ || depth_ == 0) return;
        if (name == "table") {
            if (--depth_ == 0) finish();
            return;
        }
        if (depth_ == 1 && (name == "td" || name == "th" || name == "tr")) endCell();
    }

    void characters(std::string_view chars) {
        for (const char c : chars)
            add(isBlank(c) ? ' ' : c);
    }

    void finish() {
        endCell();
        done_ = true;
        xmlStopParser(parser_);
    }

    void startCell(const xmlChar** attributes) {
        endCell();
        if (row_ == 0) row_ = 1;  // a cell before the table's first row starts it
        long long cols = 1, rows = 1;
        stored_.reset();
        storedInText_ = false;
        for (; attributes && *attributes; attributes += 2) {
            const std::string_view attribute = Name(attributes[0]);
            if (attribute == "colspan") cols = span(attributes[1], MaxColSpan);
            if (attribute == "rowspan") rows = span(attributes[1], MaxRowSpan);
            if (attribute == "sdval" || attribute == "x:num") {
                if (attributes[1]) {
                    stored_ = number(Name(attributes[1]));
                } else {
                    storedInText_ = true;
                }
            }
        }
        ++col_;
        while (col_ < static_cast<long long>(coveredTo_.size()) &&
               coveredTo_[std::size_t(col_)] >= row_)
            ++col_;
        cell_ = Cell{row_, col_, rows, cols};
        for (long long col = col_;
             col < col_ + cols && col < static_cast<long long>(coveredTo_.size()); ++col)
            coveredTo_[std::size_t(col)] = row_ + rows - 1;
        col_ += cols - 1;
        text_.clear();
        chars_ = 0;
    }

    void add(char c) {
        if (!cell_) return;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars_;
        if (chars_ <= MaxCellChars) text_ += c;
    }

    static std::optional<double> number(std::string_view text) {
        double value = 0;
        if (!sheetfiles::ParseDouble(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                     value)) {
            return std::nullopt;
        }
        return value;
    }

    // The cell's text with its blanks run together and none at the ends of its lines, nor
    // no-break spaces at its ends.
    std::string cellText() const {
        std::string text;
        bool blank = false;
        for (const char c : text_) {
            if (c == ' ') {
                blank = true;
                continue;
            }
            if (blank && c != '\n' && !text.empty() && text.back() != '\n') text += ' ';
            blank = false;
            text += c;
        }
        static constexpr std::string_view NoBreak = "\xC2\xA0";
        std::string_view kept = text;
        while (kept.starts_with(NoBreak) || kept.starts_with(' '))
            kept.remove_prefix(kept.front() == ' ' ? 1 : NoBreak.size());
        while (kept.ends_with(NoBreak) || kept.ends_with(' '))
            kept.remove_suffix(kept.back() == ' ' ? 1 : NoBreak.size());
        return std::string(kept);
    }

    void endCell() {
        if (!cell_) return;
        const Cell cell = *cell_;
        cell_.reset();
        if (cell.rows > 1 || cell.cols > 1)
            sheet_.merge(cell.row, cell.col, cell.row + cell.rows - 1, cell.col + cell.cols - 1);
        std::string text = cellText();
        if (text.empty()) return;
        if (!sheet_.fits(cell.row, cell.col)) {
            // Every row after it lies past the grid as well.
            if (cell.row > sheet::Worksheet::MaxRows) finish();
            return;
        }
        if (storedInText_) stored_ = number(text);
        sheet::CellValue value = sheet::TypedValue(std::move(text), settings_);
        // A number the page's writer stored beside the text it shows, in a syntax of its own.
        if (value.type == sheet::CellValue::Type::Text && stored_)
            value = sheet::CellValue::Double(*stored_);
        sheet_.setValue(cell.row, cell.col, std::move(value));
    }

    struct Cell {
        long long row, col, rows, cols;
    };

    sheetfiles::SheetBuilder& sheet_;
    const FormatSettings& settings_;
    htmlParserCtxtPtr parser_ = nullptr;
    int depth_ = 0;  // of the tables open, the first one outermost
    bool done_ = false;
    long long row_ = 0, col_ = 0;
    // Per column of the grid, the last row that a cell above spans down to.
    std::vector<long long> coveredTo_;
    std::optional<Cell> cell_;
    // The number that a sdval or x:num attribute of the cell stores, or that its text is in
    // that syntax where the attribute has no value.
    std::optional<double> stored_;
    bool storedInText_ = false;
    std::string text_;
    std::size_t chars_ = 0;
};

}  // namespace

std::unique_ptr<sheet::Workbook> LoadHtmlTable(std::string_view bytes, const std::string& path,
                                               const FormatSettings& settings,
                                               sheetfiles::LoadNotes& notes) {
    auto book = std::make_unique<sheet::Workbook>();
    const sheetfiles::ReadMemoryLimit limit(*book, bytes.size());
    sheetfiles::SheetBuilder sheet(book->addSheet(csv::SheetNameOfFile(path)), notes);
    TableReader reader(sheet, settings);
    htmlSAXHandler handler{};
    handler.startElement = TableReader::Start;
    handler.endElement = TableReader::End;
    handler.characters = TableReader::Characters;
    xmlCharEncodingHandlerPtr encoding = pageEncoding(bytes);
    htmlParserCtxtPtr parser =
        htmlCreatePushParserCtxt(&handler, &reader, nullptr, 0, nullptr, XML_CHAR_ENCODING_NONE);
    if (!parser) {
        if (encoding) xmlCharEncCloseFunc(encoding);
        sheetfiles::DamagedFile(path);
    }
    reader.setParser(parser);
    // The parser owns the converter from here; a page's own meta element cannot change it.
    if (encoding) xmlSwitchToEncoding(parser, encoding);
    htmlCtxtUseOptions(parser, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    for (std::size_t at = 0; !reader.done();) {
        const std::size_t count = std::min(Chunk, bytes.size() - at);
        const bool last = at + count == bytes.size();
        htmlParseChunk(parser, bytes.data() + at, int(count), last ? 1 : 0);
        at += count;
        if (last) break;
    }
    htmlFreeParserCtxt(parser);
    return book;
}

}  // namespace html
