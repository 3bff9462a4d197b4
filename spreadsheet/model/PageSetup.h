#pragma once

#include <optional>

// How a worksheet prints: paper, orientation, margins and scale, as the automation interface's
// "PageSetup" holds them. Lengths are in points (1/72 inch).
namespace sheet {

inline constexpr double PointsPerMm = 72.0 / 25.4;

// The footer of every printed page, "Страница N из M" centred, in the header and footer code of
// both workbook formats.
inline constexpr const char* PageFooterCode = "&CСтраница &P из &N";

// Paper sizes by the codes the automation interface and both workbook formats use.
inline constexpr int PaperLetter = 1;
inline constexpr int PaperA3 = 8;
inline constexpr int PaperA4 = 9;
inline constexpr int PaperA5 = 11;

struct PaperSize {
    double width, height;  // portrait
};
// The paper of a code, or nothing for a code the program does not know.
std::optional<PaperSize> PaperOfCode(int code);
// The code of the paper of that size either way round (within 2 points), or nothing.
std::optional<int> PaperCodeOfSize(double width, double height);

struct PageSetup {
    enum class Orientation { Portrait = 1, Landscape = 2 };

    Orientation orientation = Orientation::Portrait;
    int paperSize = PaperA4;
    double leftMargin = 15 * PointsPerMm;
    double rightMargin = 15 * PointsPerMm;
    double topMargin = 15 * PointsPerMm;
    double bottomMargin = 15 * PointsPerMm;
    // A percentage (10 to 400), or nothing when the sheet is fitted to pages.
    std::optional<int> zoom;
    // When fitting: the pages the sheet may take across and down, nothing for as many as needed.
    std::optional<int> fitToPagesWide = 1;
    std::optional<int> fitToPagesTall;

    // The paper as it lies: its width and height turned for landscape; A4 for an unknown code.
    PaperSize paper() const;

    // What a workbook file says, each part where the file has it: the paper of a code the
    // program knows; margins from 0 to 10 inches; fitted to `wide` by `tall` pages (0 for as
    // many as needed), or else `scale` per cent (10 to 400; 100 otherwise).
    void readPaper(int code);
    void readMargins(double left, double right, double top, double bottom);
    void readScaling(bool fitToPages, int scale, int wide, int tall);

    bool operator==(const PageSetup&) const = default;
};

}  // namespace sheet
