#include "spreadsheet/xls/write/PageRecords.h"

#include "spreadsheet/xls/write/UnicodeText.h"

namespace xls {

namespace {

constexpr double PointsPerInch = 72;
// Where the header and the footer stand, from the paper's edge, inside the margins.
constexpr double HeaderFooterMarginInches = 0.3;

// WSBOOL: options (2: bit 0 automatic page breaks shown, bits 6 and 7 outline sums below and
// right, bit 8 fit to pages, bit 10 outline symbols shown).
void WriteWsBool(RecordSink& sink, bool fitToPages) {
    ByteBuffer body;
    body.u16(fitToPages ? 0x05C1 : 0x04C1);
    sink.record(rec::WsBool, body);
}

// HEADER, FOOTER: the text as an XLUnicodeString; no body for none.
void WriteHeaderFooter(RecordSink& sink, std::uint16_t type, const char* text) {
    ByteBuffer body;
    if (*text) PutUnicodeString(body, ToUtf16(text));
    sink.record(type, body);
}

// LEFTMARGIN, RIGHTMARGIN, TOPMARGIN, BOTTOMMARGIN: the margin in inches (8).
void WriteMargin(RecordSink& sink, std::uint16_t type, double points) {
    ByteBuffer body;
    body.f64(points / PointsPerInch);
    sink.record(type, body);
}

// SETUP: paper size (2), scale in per cent (2), first page number (2), pages wide and tall to
// fit to, 0 for as many as needed (2 each), options (2: bit 1 portrait, bit 2 clear: paper,
// scale and copies are given), horizontal and vertical resolution (2 each), header and footer
// margins in inches (8 each), copies (2).
void WriteSetup(RecordSink& sink, const sheet::PageSetup& setup) {
    ByteBuffer body;
    body.u16(std::uint16_t(setup.paperSize));
    body.u16(std::uint16_t(setup.zoom.value_or(100)));
    body.u16(1);
    body.u16(std::uint16_t(setup.fitToPagesWide.value_or(0)));
    body.u16(std::uint16_t(setup.fitToPagesTall.value_or(0)));
    body.u16(setup.orientation == sheet::PageSetup::Orientation::Portrait ? 0x0002 : 0x0000);
    body.u16(600);
    body.u16(600);
    body.f64(HeaderFooterMarginInches);
    body.f64(HeaderFooterMarginInches);
    body.u16(1);
    sink.record(rec::Setup, body);
}

}  // namespace

void WritePageSetup(RecordSink& sink, const sheet::PageSetup& setup) {
    WriteWsBool(sink, !setup.zoom);
    WriteHeaderFooter(sink, rec::Header, "");
    WriteHeaderFooter(sink, rec::Footer, sheet::PageFooterCode);
    WriteMargin(sink, rec::LeftMargin, setup.leftMargin);
    WriteMargin(sink, rec::RightMargin, setup.rightMargin);
    WriteMargin(sink, rec::TopMargin, setup.topMargin);
    WriteMargin(sink, rec::BottomMargin, setup.bottomMargin);
    WriteSetup(sink, setup);
}

}  // namespace xls
