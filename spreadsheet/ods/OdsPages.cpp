/*
 * Gives the distinct page set-ups of a workbook numbers and writes them out as three linked chains
 * of styles. The constructor fills both vectors once, and the const methods only read them, so the
 * three writers can run in any order and into different XML streams. What ties their output
 * together is the position in setups_: number N in one part must mean the same set-up in the
 * other, so one PageStyles object has to serve the content and the styles alike.
 */
#include "spreadsheet/ods/OdsPages.h"

#include <algorithm>

namespace ods {

namespace {

// Where the footer stands above the paper's lower edge, inside the bottom margin, as the
// program prints it.
constexpr double FooterMarginPoints = 0.3 * 72;

// Two decimals of a millimetre, with a point whatever the user's locale, as QString::number
// formats in the C locale.
QString Length(double points) {
    return QString::number(points / sheet::PointsPerMm, 'f', 2) + "mm";
}

}  // namespace

// A set-up gets its number where it first turns up in tab order: sheets set up A, B, A give
// setups_ {A, B} and setupOfSheet_ {0, 1, 0}.
PageStyles::PageStyles(const sheet::Workbook& book) {
    for (int i = 0; i < book.sheetCount(); ++i) {
        const sheet::PageSetup& setup = book.sheet(i).pageSetup();
        auto found = std::find(setups_.begin(), setups_.end(), setup);
        if (found == setups_.end()) found = setups_.insert(setups_.end(), setup);
        setupOfSheet_.push_back(int(found - setups_.begin()));
    }
}

// The index must be that of a sheet in the workbook given to the constructor. Names count from 1,
// positions from 0.
QString PageStyles::tableStyle(int index) const {
    return "ta" + QString::number(setupOfSheet_[std::size_t(index)] + 1);
}

void PageStyles::writeTableStyles(QXmlStreamWriter& xml) const {
    for (std::size_t i = 0; i < setups_.size(); ++i) {
        const QString number = QString::number(i + 1);
        xml.writeStartElement("style:style");
        xml.writeAttribute("style:name", "ta" + number);
        xml.writeAttribute("style:family", "table");
        xml.writeAttribute("style:master-page-name", "Mp" + number);
        xml.writeEmptyElement("style:table-properties");
        xml.writeAttribute("table:display", "true");
        // Closes "style:style"; the empty element before it closes itself.
        xml.writeEndElement();
    }
}

// The bottom margin holds the footer: the page's own margin reaches to the footer, and the
// footer's height fills the rest, so that the cells end where the set-up's margin says.
void PageStyles::writePageLayouts(QXmlStreamWriter& xml) const {
    for (std::size_t i = 0; i < setups_.size(); ++i) {
        const sheet::PageSetup& setup = setups_[i];
        const sheet::PaperSize paper = setup.paper();
        // A set-up's bottom margin of 54 pt splits into 21.6 below the footer and 32.4 of footer
        // height. One of 10 pt goes wholly below it, so the height comes to 0 and not below.
        const double footerMargin = std::min(FooterMarginPoints, setup.bottomMargin);
        xml.writeStartElement("style:page-layout");
        xml.writeAttribute("style:name", "pm" + QString::number(i + 1));
        xml.writeEmptyElement("style:page-layout-properties");
        xml.writeAttribute("fo:page-width", Length(paper.width));
        xml.writeAttribute("fo:page-height", Length(paper.height));
        xml.writeAttribute("style:print-orientation",
                           setup.orientation == sheet::PageSetup::Orientation::Portrait
                               ? "portrait"
                               : "landscape");
        xml.writeAttribute("fo:margin-top", Length(setup.topMargin));
        xml.writeAttribute("fo:margin-bottom", Length(footerMargin));
        xml.writeAttribute("fo:margin-left", Length(setup.leftMargin));
        xml.writeAttribute("fo:margin-right", Length(setup.rightMargin));
        // A zoom rules out fitting to pages; without one, a direction with no page count is
        // written as 0.
        if (setup.zoom) {
            xml.writeAttribute("style:scale-to", QString::number(*setup.zoom) + "%");
        } else {
            xml.writeAttribute("style:scale-to-X",
                               QString::number(setup.fitToPagesWide.value_or(0)));
            xml.writeAttribute("style:scale-to-Y",
                               QString::number(setup.fitToPagesTall.value_or(0)));
        }
        xml.writeStartElement("style:footer-style");
        xml.writeEmptyElement("style:header-footer-properties");
        xml.writeAttribute("fo:min-height", Length(setup.bottomMargin - footerMargin));
        xml.writeAttribute("fo:margin-top", "0mm");
        xml.writeEndElement();
        xml.writeEndElement();
    }
}

void PageStyles::writeMasterPages(QXmlStreamWriter& xml) const {
    for (std::size_t i = 0; i < setups_.size(); ++i) {
        const QString number = QString::number(i + 1);
        xml.writeStartElement("style:master-page");
        xml.writeAttribute("style:name", "Mp" + number);
        xml.writeAttribute("style:page-layout-name", "pm" + number);
        xml.writeStartElement("style:footer");
        xml.writeStartElement("style:region-center");
        xml.writeStartElement("text:p");
        xml.writeCharacters("Страница ");
        // The "1" is only the field's stored text: a program that lays out the pages puts the real
        // number there, as it does for the count.
        xml.writeTextElement("text:page-number", "1");
        xml.writeCharacters(" из ");
        xml.writeTextElement("text:page-count", "1");
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
}

}  // namespace ods
