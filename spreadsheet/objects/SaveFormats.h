#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace spreadsheet {

// The formats "SaveAs" writes, told by the file's extension.
enum class FileFormat { Xls, Xlsx, Ods, Csv, Pdf };

struct FileFormatInfo {
    FileFormat format;
    const char* extension;    // "xls", without the full stop
    const char* description;  // as the save dialog offers it
    // Saving there makes the file the workbook's own; the others are exports, which change
    // neither the workbook's file nor its unsaved state.
    bool workbookFile;
};

// In the order the save dialog offers them.
inline constexpr std::array<FileFormatInfo, 5> FileFormats{{
    {FileFormat::Xls, "xls", "Книга Excel 97–2003 (*.xls)", true},
    {FileFormat::Xlsx, "xlsx", "Книга Excel (*.xlsx)", true},
    {FileFormat::Ods, "ods", "Таблица OpenDocument (*.ods)", true},
    {FileFormat::Csv, "csv", "CSV, разделитель «;» (*.csv)", false},
    {FileFormat::Pdf, "pdf", "PDF (*.pdf)", false},
}};

const FileFormatInfo& InfoOf(FileFormat format);
// The format the path's extension names, without regard to case.
std::optional<FileFormat> FormatOfPath(const QString& path);
// The save dialog's filter of every format, or of one.
QString SaveFilter();
QString SaveFilter(FileFormat format);
// The path chosen in the save dialog with the format `chosen`: a name whose extension names
// none of the formats gets the chosen one's appended ("copybook01.03.2026" as .xls becomes
// "copybook01.03.2026.xls").
QString WithChosenExtension(const QString& path, FileFormat chosen);

// Writes every worksheet of the workbook as .csv to its SheetFilePath beside `path`, in tab
// order; the paths written.
std::vector<std::string> WriteCsvOfEverySheet(
    const sheet::Workbook& book, const std::string& path,
    const FormatSettings& settings = UserFormatSettings());

// Writes the workbook to `path` (UTF-8) in the format its extension names, through a temporary
// file beside it renamed over it; .csv holds the worksheet `csvSheet` (from 0). Raises the
// component's error for any other extension and when the file cannot be written, leaving an
// existing file as it was.
void WriteWorkbookFile(const sheet::Workbook& book, const std::string& path, int csvSheet,
                       const FormatSettings& settings = UserFormatSettings());
// The same for a format chosen by the caller, whatever the extension.
void WriteWorkbookFile(const sheet::Workbook& book, const std::string& path, FileFormat format,
                       int csvSheet, const FormatSettings& settings = UserFormatSettings());

}  // namespace spreadsheet
