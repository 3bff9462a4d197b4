#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <vector>

#include "spreadsheet/model/Workbook.h"

namespace ods {

// The page set-ups of a workbook's sheets as the package holds them: each distinct set-up a
// page layout "pmN" with its master page "MpN" (the footer "Страница N из M") in styles.xml,
// and a table style "taN" in the content that names the master page, for the tables printed so.
class PageStyles {
public:
    explicit PageStyles(const sheet::Workbook& book);

    // The table style of the sheet at `index`, in tab order.
    QString tableStyle(int index) const;
    // The table styles, among the content's automatic styles.
    void writeTableStyles(QXmlStreamWriter& xml) const;
    // The page layouts, among the automatic styles of styles.xml, and the master pages.
    void writePageLayouts(QXmlStreamWriter& xml) const;
    void writeMasterPages(QXmlStreamWriter& xml) const;

private:
    std::vector<sheet::PageSetup> setups_;
    std::vector<int> setupOfSheet_;
};

}  // namespace ods
