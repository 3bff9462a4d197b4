/*
 * Maps border style names of both file families to one set of line style numbers by a linear
 * search. Weight is lost on the way: "thin", "medium" and "thick" all give 1.
 */
#include "spreadsheet/files/LineStyles.h"

#include <array>
#include <string_view>
#include <utility>

namespace sheetfiles {

int LineStyleOfName(QStringView name) {
    static constexpr std::array<std::pair<std::u16string_view, int>, 19> styles{{
        {u"thin", 1},
        {u"medium", 1},
        {u"thick", 1},
        {u"hair", 1},
        {u"solid", 1},
        {u"dashed", -4115},
        {u"mediumDashed", -4115},
        {u"dash", -4115},
        {u"fine-dashed", -4115},
        {u"dash-dot", 4},
        {u"dashDot", 4},
        {u"mediumDashDot", 4},
        {u"dot-dash", 4},
        {u"dashDotDot", 5},
        {u"mediumDashDotDot", 5},
        {u"dot-dot-dash", 5},
        {u"dotted", -4118},
        {u"double", -4119},
        {u"slantDashDot", 13},
    }};
    // The comparison is exact and minds case: "dashDot" gives 4, "DashDot" gives 0.
    for (const auto& [text, style] : styles) {
        if (name == QStringView(text)) return style;
    }
    return 0;
}

}  // namespace sheetfiles
