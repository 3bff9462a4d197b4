#pragma once

#include <QPagedPaintDevice>
#include <optional>

#include "spreadsheet/model/Workbook.h"

namespace sheetprint {

// Paints the printed pages of a workbook on a paged device (a printer, a preview's printer, a
// PDF writer), which it sets to each sheet's paper, orientation and margins: the cells as the
// window shows them (values, fonts, fills, borders, merges, alignment), the print titles at the top
// of every page and the footer "Страница N из M", counted through the whole workbook. Returns the
// number of pages painted, or nothing when the device cannot be painted on.
std::optional<int> PaintWorkbook(const sheet::Workbook& book, QPagedPaintDevice& device);

}  // namespace sheetprint
