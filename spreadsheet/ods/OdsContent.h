#pragma once

#include <QByteArray>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace ods {

inline constexpr const char* OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// The package's content.xml, styles.xml and META-INF/manifest.xml for the workbook.
QByteArray ContentXml(const sheet::Workbook& book, const FormatSettings& settings);
QByteArray StylesXml();
QByteArray ManifestXml();

}  // namespace ods
