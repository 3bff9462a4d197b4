#include "spreadsheet/print/PdfDocument.h"

#include <QPdfWriter>

#include "spreadsheet/print/WorkbookPainter.h"

namespace sheetprint {

namespace {

// Fine enough for text and hairlines, coarse enough to keep coordinates short.
constexpr int PdfResolution = 600;

}  // namespace

bool WritePdf(const sheet::Workbook& book, QIODevice& out, const QString& title) {
    QPdfWriter writer(&out);
    // PDF/A-1b: fonts embedded, colours and metadata as archives keep them.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(PdfResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("tetrad"));
    return PaintWorkbook(book, writer).has_value();
}

}  // namespace sheetprint
