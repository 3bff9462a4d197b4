/*
 * Saves a workbook in a chosen format and answers the save dialog's questions about formats from
 * the FileFormats table. The overload without a format works it out from the extension and calls
 * the one with a format, which picks the writer. Except for .xls, the writers run inside
 * files::SaveFile, which passes them an open stream and a file name. The failure helpers turn a C
 * or Qt write error into an exception that leaves through that call.
 */
#include "spreadsheet/objects/SaveFormats.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/Exception.h"
#include "platform/SheetFilePath.h"
#include "spreadsheet/csv/CsvSave.h"
#include "spreadsheet/files/SaveFile.h"
#include "spreadsheet/ods/OdsSave.h"
#include "spreadsheet/print/PdfDocument.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xlsx/XlsxSave.h"

namespace spreadsheet {

namespace {

// Some failures set no errno, and an error code of 0 would read as success, so EIO stands in for
// it.
[[noreturn]] void ThrowWriteError() {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category());
}

void WriteCsv(const sheet::Worksheet& sheet, std::FILE* file, const FormatSettings& settings) {
    const std::string text = csv::CsvText(sheet, settings);
    // Cleared so that a failure is not reported with a code left by some earlier call. The text is
    // complete by now, so building it cannot disturb errno afterwards.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) ThrowWriteError();
}

// The path serves only for the name handed to the PDF writer, without folder and last extension:
// "report.v2.pdf" gives "report.v2". The output goes to the stream, which QFile does not close,
// since it did not open it.
void WritePdfFile(const sheet::Workbook& book, const std::string& path, std::FILE* file) {
    QFile out;
    if (!out.open(file, QIODevice::WriteOnly)) ThrowWriteError();
    errno = 0;
    if (!sheetprint::WritePdf(book, out,
                              QFileInfo(QString::fromStdString(path)).completeBaseName()))
        throw std::runtime_error("страницы не удалось нарисовать");
    // QFile buffers its output, so a full disk may show only at the flush. Without this test a
    // cut-off file could pass for a good one.
    if (!out.flush() || out.error() != QFileDevice::NoError) ThrowWriteError();
}

}  // namespace

const FileFormatInfo& InfoOf(FileFormat format) {
    for (const FileFormatInfo& info : FileFormats) {
        if (info.format == format) return info;
    }
    // Each format has its row in the table, so this is reached only by a value outside the
    // enumeration.
    return FileFormats.front();
}

std::optional<FileFormat> FormatOfPath(const QString& path) {
    // Only the part after the last full stop counts: "book.old.XLS" is Xls, and
    // "copybook01.03.2026" has the suffix "2026", which matches no row.
    const QString suffix = QFileInfo(path).suffix();
    for (const FileFormatInfo& info : FileFormats) {
        if (suffix.compare(QLatin1String(info.extension), Qt::CaseInsensitive) == 0)
            return info.format;
    }
    return std::nullopt;
}

QString SaveFilter(FileFormat format) {
    const FileFormatInfo& info = InfoOf(format);
    // Gives description and pattern parted by a bar, such as "PDF (*.pdf)|*.pdf". The joined
    // filter uses the same bar, so descriptions and patterns alternate through it.
    return QString::fromUtf8(info.description) + "|*." + info.extension;
}

QString SaveFilter() {
    QStringList filters;
    for (const FileFormatInfo& info : FileFormats)
        filters << SaveFilter(info.format);
    return filters.join(u'|');
}

QString WithChosenExtension(const QString& path, FileFormat chosen) {
    // Any known extension wins over the chosen format: "a.csv" with Xls chosen stays "a.csv".
    if (FormatOfPath(path)) return path;
    return path + u'.' + InfoOf(chosen).extension;
}

std::vector<std::string> WriteCsvOfEverySheet(const sheet::Workbook& book, const std::string& path,
                                              const FormatSettings& settings) {
    std::vector<std::string> paths;
    for (int i = 0; i < book.sheetCount(); ++i) {
        paths.push_back(SheetFilePath(QString::fromStdString(path),
                                      QString::fromStdString(book.sheet(i).name()),
                                      InfoOf(FileFormat::Csv).extension)
                            .toStdString());
        // The format is passed outright, and `i` selects the sheet. A failure throws out of the
        // loop, so the files of earlier sheets stay on the disk.
        WriteWorkbookFile(book, paths.back(), FileFormat::Csv, i, settings);
    }
    return paths;
}

void WriteWorkbookFile(const sheet::Workbook& book, const std::string& path, int csvSheet,
                       const FormatSettings& settings) {
    const std::optional<FileFormat> format = FormatOfPath(QString::fromStdString(path));
    if (!format) {
        const QString suffix = QFileInfo(QString::fromStdString(path)).suffix();
        throw EOleException("Формат «." + suffix.toStdString() +
                            "» не поддерживается: книгу можно сохранить как .xls, .xlsx, .ods, "
                            ".csv или .pdf.");
    }
    WriteWorkbookFile(book, path, *format, csvSheet, settings);
}

// `csvSheet` and `settings` matter only for .csv; the other formats ignore both.
void WriteWorkbookFile(const sheet::Workbook& book, const std::string& path, FileFormat format,
                       int csvSheet, const FormatSettings& settings) {
    // A workbook file holds the same bytes on every desktop: its date cells carry the short
    // date format the program is made for, whatever the user's locale. Delimited text is
    // written in the user's own syntax.
    const FormatSettings workbookSettings = FormatSettings::Russian();
    switch (format) {
        case FileFormat::Xls:
            // This writer gets the final path itself and is not wrapped in files::SaveFile here.
            xls::SaveWorkbook(book, path, workbookSettings);
            return;
        case FileFormat::Xlsx:
            // The writer works by name, so the open stream is left unused.
            files::SaveFile(path, [&](std::FILE*, const std::string& name) {
                xlsx::WriteXlsx(book, name, workbookSettings);
            });
            return;
        case FileFormat::Ods:
            files::SaveFile(path, [&](std::FILE* file, const std::string& name) {
                ods::WriteOds(book, file, name, workbookSettings);
            });
            return;
        case FileFormat::Csv:
            files::SaveFile(path, [&](std::FILE* file, const std::string&) {
                WriteCsv(book.sheet(csvSheet), file, settings);
            });
            return;
        case FileFormat::Pdf:
            // The lambda takes `path` and not the name it is offered, so the document is named
            // after the file the user chose.
            files::SaveFile(
                path, [&](std::FILE* file, const std::string&) { WritePdfFile(book, path, file); });
            return;
    }
}

}  // namespace spreadsheet
