#pragma once

#include <QIODevice>
#include <QString>

#include "spreadsheet/model/Workbook.h"

namespace sheetprint {

// Writes the printed pages of the workbook to `out` as a PDF document titled `title`, its fonts
// embedded (the fonts drawn, substitutes included) and its texts kept as text. False when the
// pages could not be painted; whether `out` took every byte is for its owner to check.
bool WritePdf(const sheet::Workbook& book, QIODevice& out, const QString& title);

}  // namespace sheetprint
