#include <fcntl.h>
#include <freexl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/Exception.h"
#include "platform/RegularFile.h"
#include "spreadsheet/files/CompoundFileCheck.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/BookExtras.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/FreexlStream.h"
#include "spreadsheet/xls/WorkbookScan.h"
#include "spreadsheet/xls/XlsFile.h"

namespace xls {

namespace {

// freexl counts some 1.6 ns a day of a date cell: this bounds the time spent on the dates of
// a file at some seconds, enough for a full sheet of dates of this century.
constexpr double MaxDateDays = 5e9;
// freexl keeps 16 bytes for every cell of every sheet's extent: at most two whole sheets.
constexpr double MaxCellArea = 2.0 * sheet::Worksheet::MaxRows * sheet::Worksheet::MaxCols;

// The stream given to freexl, in a compound file of its own in the temporary folder: freexl
// then reads a container that libgsf wrote, whatever the container of the opened file was.
// The file is unlinked as soon as it is made and freexl reads it through its descriptor, so
// nothing is left behind, whatever becomes of the program.
class FreexlInputFile {
public:
    explicit FreexlInputFile(const std::string& stream) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::string pattern = (folder / "tetrad-xls-XXXXXX").string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return;
        ::unlink(pattern.c_str());
        file_ = ::fdopen(fd, "w+b");
        if (!file_) {
            ::close(fd);
            return;
        }
        const std::string name = "/proc/self/fd/" + std::to_string(fd);
        try {
            WriteCompoundFile(file_, name, stream);
            if (std::fflush(file_) == 0) name_ = name;
        } catch (const std::runtime_error&) {
        }
    }
    ~FreexlInputFile() {
        if (file_) std::fclose(file_);
    }
    FreexlInputFile(const FreexlInputFile&) = delete;
    FreexlInputFile& operator=(const FreexlInputFile&) = delete;

    // A name that opens the file; empty when the file could not be written.
    const std::string& name() const { return name_; }

private:
    std::FILE* file_ = nullptr;
    std::string name_;
};

class FreexlFile {
public:
    FreexlFile() = default;
    ~FreexlFile() {
        if (handle_) freexl_close(handle_);
    }
    FreexlFile(const FreexlFile&) = delete;
    FreexlFile& operator=(const FreexlFile&) = delete;

    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw EOleException("Не удалось открыть файл «" + path + "»: " + why);
}

[[noreturn]] void Damaged(const std::string& path) {
    Refuse(path, "файл не является книгой Excel или повреждён");
}

// The date value behind a day as freexl gives it. freexl counts the days from 1 January
// 1900 (1904 in the 1904 date system) as day 1 in a calendar where every fourth year is a
// leap year, so it counts the 29 February 1900 that the format has, and also a 29 February
// in 2100 and such: counting its calendar back gives the value in the file.
std::optional<double> FreexlDayCount(int year, int month, int day) {
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || year < 1900) return std::nullopt;
    double days = (year - 1900) * 365.0 + (year - 1900 + 3) / 4;
    for (int m = 1; m < month; ++m) {
        days += MonthDays[m - 1] + (m == 2 && year % 4 == 0);
    }
    return days + day;
}

// The date value of a day as freexl gives it: its count is the serial of the 1900 system, and
// counted from 2 January 1904 that of the 1904 system.
std::optional<double> DayValue(int year, int month, int day, bool mode1904) {
    std::optional<double> serial = FreexlDayCount(year, month, day);
    if (!serial) return serial;
    if (mode1904) *serial -= *FreexlDayCount(1904, 1, 2) - 1;
    return sheetfiles::DateValueFromSerial(
        *serial, mode1904 ? sheetfiles::DateSystem::From1904 : sheetfiles::DateSystem::From1900);
}

double TimeValue(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// A date, a date and time, or a time of day as freexl gives them: 'YYYY-MM-DD',
// 'YYYY-MM-DD HH:MM:SS', 'HH:MM:SS'. A text that makes no date value stays text.
sheet::CellValue DateCell(const FreeXL_CellValue& cell, bool mode1904) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const char* text = cell.value.text_value;
    std::optional<double> value;
    switch (cell.type) {
        case FREEXL_CELL_DATE:
            if (std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3) {
                value = DayValue(year, month, day, mode1904);
            }
            break;
        case FREEXL_CELL_DATETIME:
            if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute,
                            &second) == 6) {
                value = DayValue(year, month, day, mode1904);
                if (value) *value += TimeValue(hour, minute, second);
            }
            break;
        default:
            if (std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) == 3) {
                value = TimeValue(hour, minute, second);
            }
            break;
    }
    return value ? sheet::CellValue::Date(*value) : sheet::CellValue::Text(text);
}

// A shared-string index that the table does not have.
struct NoSuchString {};
// Cells that refer to more shared text than MaxReferredText.
struct TooMuchText {};

// The bytes of shared text that the cells of a file may refer to in all: a few bytes of a cell
// can refer to a string of 32767 characters, and each such cell costs the time to copy it.
constexpr std::size_t MaxReferredText = std::size_t(256) << 20;

struct SheetContext {
    const BoolErrCells& boolErr;
    const SharedStringTable& strings;
    bool mode1904;
    std::size_t& referredText;
};

std::optional<sheet::CellValue> CellValueOf(const FreeXL_CellValue& cell,
                                            const SheetContext& context, std::uint64_t key) {
    switch (cell.type) {
        case FREEXL_CELL_INT: {
            if (auto value = context.boolErr.find(key)) return value;
            return sheet::CellValue::Int(cell.value.int_value);
        }
        case FREEXL_CELL_DOUBLE:
            return sheet::CellValue::Double(cell.value.double_value);
        case FREEXL_CELL_TEXT:
            return sheet::CellValue::Text(cell.value.text_value);
        case FREEXL_CELL_SST_TEXT: {
            if (!*cell.value.text_value) return std::nullopt;
            auto index = SharedStringIndex(cell.value.text_value);
            if (!index || *index >= context.strings.size()) throw NoSuchString();
            const std::string_view text = context.strings.text(*index);
            context.referredText += text.size();
            if (context.referredText > MaxReferredText) throw TooMuchText();
            return sheet::CellValue::Text(std::string(text));
        }
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return DateCell(cell, context.mode1904);
        default:
            return std::nullopt;
    }
}

void ReadSheet(const void* handle, unsigned short index, sheet::Worksheet& sheet,
               const SheetContext& context, const std::string& path) {
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK ||
        rows > unsigned(sheet::Worksheet::MaxRows) || cols > sheet::Worksheet::MaxCols) {
        Damaged(path);
    }
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short col = 0; col < cols; ++col) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, col, &cell) != FREEXL_OK) Damaged(path);
            std::optional<sheet::CellValue> value;
            try {
                value = CellValueOf(cell, context, CellKey(index, row, col));
            } catch (const NoSuchString&) {
                Damaged(path);
            } catch (const TooMuchText&) {
                Refuse(path, "листы файла слишком велики");
            }
            if (value) sheet.setValue(int(row) + 1, col + 1, std::move(*value));
        }
    }
}

bool InGrid(int row, int col) {
    return row >= 1 && col >= 1 && row <= sheet::Worksheet::MaxRows &&
           col <= sheet::Worksheet::MaxCols;
}

// What freexl does not read: formula results, formats, merges, widths, heights, print titles.
void AddExtras(const SheetExtras& extras, const std::vector<sheet::CellFormat>& formats,
               sheet::Worksheet& sheet) {
    for (const SheetExtras::Formula& formula : extras.formulas) {
        if (InGrid(formula.row, formula.col) && !formula.value.empty()) {
            sheet.setValue(formula.row, formula.col, formula.value);
        }
    }
    for (const SheetExtras::Formatted& cell : extras.formats) {
        if (!InGrid(cell.row, cell.col) || cell.format >= formats.size()) continue;
        sheet.editFormat(cell.row, cell.col,
                         [&](sheet::CellFormat& format) { format = formats[cell.format]; });
    }
    for (const sheet::CellRange& range : extras.merges) {
        if (InGrid(range.row1, range.col1) && InGrid(range.row2, range.col2) &&
            range.row1 <= range.row2 && range.col1 <= range.col2 &&
            !(range.row1 == range.row2 && range.col1 == range.col2)) {
            sheet.merge(range);
        }
    }
    for (const auto& [col, width] : extras.columnWidths)
        sheet.setColumnWidth(col, width);
    for (const auto& [row, height] : extras.rowHeights) {
        if (InGrid(row, 1) && height <= 409) sheet.setRowHeight(row, height);
    }
    sheet.setPrintTitles(extras.printTitles);
}

}  // namespace

std::unique_ptr<sheet::Workbook> LoadWorkbook(const std::string& path) {
    RegularFile source(path);
    if (source.outcome() == RegularFile::Outcome::NotFound) Refuse(path, "файл не найден");
    if (!source.isOpen() || !files::IsSoundCompoundFile(source.fd(), source.size())) {
        Damaged(path);
    }

    // Only the compound files of Excel 95 to 2003 are read. Their stream is looked through,
    // and what freexl would stumble on refused, before freexl reads it.
    const std::optional<std::string> stream = ReadWorkbookStream(source, path);
    if (!stream) Damaged(path);
    std::optional<FreexlStream> input = MakeFreexlStream(*stream);
    if (!input) Damaged(path);
    const WorkbookScan scan = ScanWorkbookStream(input->stream);
    if (scan.damaged) Damaged(path);
    if (scan.encrypted) Refuse(path, "книга защищена паролем");
    if (scan.dateOutOfRange) Refuse(path, "в файле есть дата позже 31.12.9999");
    if (scan.dateDays > MaxDateDays) Refuse(path, "в файле слишком много дат, чтобы прочесть его");
    if (scan.cellArea > MaxCellArea) Refuse(path, "листы файла слишком велики");

    const FreexlInputFile inputFile(input->stream);
    if (inputFile.name().empty()) Refuse(path, "не удалось создать временный файл");
    FreexlFile file;
    if (freexl_open(inputFile.name().c_str(), file.out()) != FREEXL_OK) Damaged(path);
    unsigned int sheets = 0, dateMode = 0;
    if (freexl_get_info(file.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK ||
        freexl_get_info(file.get(), FREEXL_BIFF_DATEMODE, &dateMode) != FREEXL_OK) {
        Damaged(path);
    }
    if (sheets < 1 || sheets > unsigned(sheet::Workbook::MaxSheets)) Damaged(path);
    std::size_t referredText = 0;
    const SheetContext context{scan.boolErr, input->strings, dateMode == FREEXL_BIFF_DATEMODE_1904,
                               referredText};

    const BookExtras extras =
        ReadBookExtras(*stream, context.mode1904 ? sheetfiles::DateSystem::From1904
                                                 : sheetfiles::DateSystem::From1900);
    auto book = std::make_unique<sheet::Workbook>();
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(file.get(), index, &name) != FREEXL_OK) Damaged(path);
        sheet::Worksheet& sheet = book->addSheet(name ? name : "");
        ReadSheet(file.get(), index, sheet, context, path);
        if (index < extras.sheets.size()) AddExtras(extras.sheets[index], extras.formats, sheet);
    }
    book->setFileName(path);
    book->setChanged(false);
    return book;
}

}  // namespace xls
