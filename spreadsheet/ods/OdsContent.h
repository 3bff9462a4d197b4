#pragma once

#include <QByteArray>
#include <functional>
#include <string_view>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/ods/OdsPages.h"

namespace ods {

inline constexpr const char* OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Writes the package's content.xml for the workbook through `write`, a piece at a time in
// the document's order, so that it never stands whole in memory. Each table takes the style
// of its page set-up from `pages`.
void WriteContentXml(const sheet::Workbook& book, const PageStyles& pages,
                     const FormatSettings& settings,
                     const std::function<void(std::string_view)>& write);
// The package's styles.xml, with the page layouts and master pages of `pages`, and
// META-INF/manifest.xml.
QByteArray StylesXml(const PageStyles& pages);
QByteArray ManifestXml();

}  // namespace ods
