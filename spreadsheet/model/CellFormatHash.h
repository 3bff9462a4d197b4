/*
 * Folds a cell format into one hash, member by member in a fixed order, so that equal formats hash
 * alike.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "spreadsheet/model/Cell.h"

namespace sheet {

// A hash of every member of a cell format, for tables of distinct formats.
struct CellFormatHash {
    std::size_t operator()(const CellFormat& format) const {
        std::size_t hash = std::hash<std::string>()(format.fontName.value_or(""));
        auto mix = [&hash](std::size_t value) { hash = hash * 1000003 ^ value; };
        // Keeps three states apart: 0 for unset, 2 for set to false, 3 for set to true.
        mix(format.bold.value_or(false) + 2 * bool(format.bold));
        mix(std::hash<double>()(format.size.value_or(0)));
        // Unset counts as -1, so it differs from black, which is 0.
        mix(std::size_t(format.fillColor.value_or(-1)));
        mix(std::size_t(format.hAlign.value_or(0)));
        mix(std::size_t(format.vAlign.value_or(0)));
        for (int style : format.borders)
            mix(std::size_t(style));
        mix(std::hash<std::string>()(format.numberFormat.value_or("")));
        return hash;
    }
};

}  // namespace sheet
