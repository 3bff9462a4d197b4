#include "spreadsheet/csv/CsvLoad.h"

#include <QString>
#include <array>
#include <filesystem>
#include <optional>

#include "platform/CodePage.h"
#include "spreadsheet/files/ReadMemory.h"
#include "spreadsheet/files/SheetBuilder.h"
#include "spreadsheet/model/TypedText.h"

namespace csv {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The lines looked at to find the delimiter.
constexpr int SampleLines = 20;
// A sheet's name holds at most 31 characters.
constexpr int MaxSheetName = 31;

// The most characters a cell holds: a field's characters past them are read over, not kept.
constexpr std::size_t MaxCellChars = 32767;

// Splits the text into records and fields as RFC 4180 has them, more leniently: a quote
// inside an unquoted field is a character, text after a closing quote joins the field.
// The text is UTF-8, or of a single-byte code page when `utf8` is false; its delimiters,
// quotes and line ends are the same bytes in both.
class Fields {
public:
    Fields(std::string_view text, char delimiter, bool utf8 = true)
        : text_(text), delimiter_(delimiter), utf8_(utf8) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next field, of at most MaxCellChars characters; `lastInRecord` tells whether a line
    // end (or the text's end) follows.
    std::string next(bool& lastInRecord) {
        std::string field;
        std::size_t chars = 0;
        // Adds a byte of the text unless it belongs to a character past a cell's.
        auto add = [&](char c) {
            if (!utf8_ || (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
            if (chars <= MaxCellChars) field += c;
        };
        bool quoted = false;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            quoted = true;
            ++pos_;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (quoted) {
                ++pos_;
                if (c != '"') {
                    add(c);
                } else if (pos_ < text_.size() && text_[pos_] == '"') {
                    add('"');
                    ++pos_;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == delimiter_) {
                ++pos_;
                lastInRecord = false;
                return field;
            }
            if (c == '\r' || c == '\n') {
                ++pos_;
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                lastInRecord = true;
                return field;
            }
            add(c);
            ++pos_;
        }
        lastInRecord = true;
        return field;
    }

private:
    std::string_view text_;
    char delimiter_;
    bool utf8_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string SheetNameOfFile(const std::string& path) {
    const QString stem = QString::fromStdString(std::filesystem::path(path).stem().string());
    return stem.left(MaxSheetName).toStdString();
}

std::vector<std::vector<std::string>> DelimitedRecords(std::string_view text, char delimiter) {
    std::vector<std::vector<std::string>> records;
    Fields fields(text, delimiter);
    bool last = true;
    while (!fields.atEnd()) {
        if (last) records.emplace_back();
        records.back().push_back(fields.next(last));
    }
    return records;
}

char FindDelimiter(std::string_view text) {
    static constexpr std::array<char, 3> candidates{';', '\t', ','};
    struct Count {
        int lines = 0;       // lines on which it occurs
        int perLine = -1;    // its count on every such line, while that is the same
        bool steady = true;  // the same count on every line it occurs on
    };
    std::array<Count, 3> counts{};
    std::array<int, 3> onLine{};
    bool quoted = false;
    int lines = 0;
    // Books the counts of the line just ended and clears them. A line without any candidate, such
    // as a title or a blank one, does not use up the sample.
    auto endLine = [&] {
        bool any = false;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (onLine[i] == 0) continue;
            any = true;
            ++counts[i].lines;
            if (counts[i].perLine >= 0 && counts[i].perLine != onLine[i]) counts[i].steady = false;
            counts[i].perLine = onLine[i];
            onLine[i] = 0;
        }
        if (any) ++lines;
    };
    for (std::size_t pos = 0; pos < text.size() && lines < SampleLines; ++pos) {
        const char c = text[pos];
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            endLine();
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (c == candidates[i]) ++onLine[i];
            }
        }
    }
    // Books a last line that has no line end; otherwise the counts are already zero and this does
    // nothing.
    endLine();
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const Count& a = counts[i];
        const Count& b = counts[best];
        // More lines win; on a tie, a steady count beats an unsteady one. For "a,b;c,d" and
        // "1,2;3;4,5" both occur on two lines, but ";" once and then twice, "," twice on each, so
        // "," wins. Remaining ties keep the earlier candidate, and text with none gives ";".
        if (a.lines > b.lines || (a.lines == b.lines && a.lines > 0 && a.steady && !b.steady)) {
            best = i;
        }
    }
    return candidates[best];
}

std::unique_ptr<sheet::Workbook> LoadDelimitedText(std::string_view bytes, const std::string& path,
                                                   const FormatSettings& settings,
                                                   sheetfiles::LoadNotes& notes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    // The text is read where it lies, never copied whole: a text that is no UTF-8 is
    // Windows-1251, each field converted as it is kept.
    const std::size_t utf8Bytes = Utf8CharactersLength(bytes, std::string_view::npos);
    const bool utf8 = utf8Bytes != std::string_view::npos;
    const std::string_view text = utf8 ? bytes.substr(0, utf8Bytes) : bytes;
    auto book = std::make_unique<sheet::Workbook>();
    const sheetfiles::ReadMemoryLimit limit(*book, bytes.size());
    sheetfiles::SheetBuilder sheet(book->addSheet(SheetNameOfFile(path)), notes);
    Fields fields(text, FindDelimiter(text), utf8);
    long long row = 1, col = 1;
    while (!fields.atEnd()) {
        bool last = false;
        std::string field = fields.next(last);
        if (!utf8) field = Cp1251ToUnicode(field).toStdString();
        if (!field.empty()) {
            if (sheet.fits(row, col)) {
                sheet.setValue(row, col, sheet::TypedValue(std::move(field), settings));
            } else if (row > sheet::Worksheet::MaxRows) {
                break;  // the rows after it lie past the grid as well
            }
        }
        if (last) {
            ++row;
            col = 1;
        } else {
            ++col;
        }
    }
    return book;
}

}  // namespace csv
