/*
 * Translates between paper codes and sizes, and takes over page settings read from a workbook,
 * keeping values within the ranges the model accepts. An unknown paper code or an out-of-range
 * margin leaves the current setting as it was, whereas an out-of-range scale becomes 100.
 */
#include "spreadsheet/model/PageSetup.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sheet {

std::optional<PaperSize> PaperOfCode(int code) {
    switch (code) {
        case PaperLetter:
            return PaperSize{8.5 * 72, 11 * 72};
        case PaperA3:
            return PaperSize{297 * PointsPerMm, 420 * PointsPerMm};
        case PaperA4:
            return PaperSize{210 * PointsPerMm, 297 * PointsPerMm};
        case PaperA5:
            return PaperSize{148 * PointsPerMm, 210 * PointsPerMm};
        default:
            return std::nullopt;
    }
}

std::optional<int> PaperCodeOfSize(double width, double height) {
    const double shorter = std::min(width, height), longer = std::max(width, height);
    for (int code : {PaperLetter, PaperA3, PaperA4, PaperA5}) {
        // Each code listed here needs a case in PaperOfCode, because the result is dereferenced
        // unchecked.
        const PaperSize paper = *PaperOfCode(code);
        // A4 is about 595.28 by 841.89 points, so a size rounded to 842 by 595 still matches.
        if (std::abs(paper.width - shorter) < 2 && std::abs(paper.height - longer) < 2) return code;
    }
    return std::nullopt;
}

PaperSize PageSetup::paper() const {
    PaperSize size = PaperOfCode(paperSize).value_or(*PaperOfCode(PaperA4));
    if (orientation == Orientation::Landscape) std::swap(size.width, size.height);
    return size;
}

void PageSetup::readPaper(int code) {
    if (PaperOfCode(code)) paperSize = code;
}

void PageSetup::readMargins(double left, double right, double top, double bottom) {
    const auto margin = [](double points, double& margin) {
        // 720 points are 10 inches; a NaN fails the comparison and is ignored too.
        if (points >= 0 && points <= 720) margin = points;
    };
    margin(left, leftMargin);
    margin(right, rightMargin);
    margin(top, topMargin);
    margin(bottom, bottomMargin);
}

void PageSetup::readScaling(bool fitToPages, int scale, int wide, int tall) {
    const auto pages = [](int count) {
        return count > 0 ? std::optional<int>(count) : std::nullopt;
    };
    // An empty zoom is what marks the sheet as fitted, so it is reset here and always set in the
    // other branch.
    if (fitToPages) {
        zoom.reset();
        fitToPagesWide = pages(wide);
        fitToPagesTall = pages(tall);
    } else {
        zoom = scale >= 10 && scale <= 400 ? scale : 100;
    }
}

}  // namespace sheet
