#include "spreadsheet/model/PageSetup.h"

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

PaperSize PageSetup::paper() const {
    PaperSize size = PaperOfCode(paperSize).value_or(*PaperOfCode(PaperA4));
    if (orientation == Orientation::Landscape) std::swap(size.width, size.height);
    return size;
}

}  // namespace sheet
