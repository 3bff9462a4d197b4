/*
 * Keeps one copy of each distinct cell format and hands out its index. The map finds a format's
 * index by value, and byId_ leads from the index back to the map's own key.
 */
#include "spreadsheet/model/CellFormats.h"

#include <functional>
#include <string>

namespace sheet {

namespace {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

template <typename T>
std::size_t hashOf(const std::optional<T>& value) {
    // An unset member mixes in a fixed value instead of being skipped.
    return value ? std::hash<T>()(*value) : 0x5bd1e995;
}

}  // namespace

std::size_t CellFormats::Hash::operator()(const CellFormat& format) const {
    std::size_t seed = 0;
    mix(seed, hashOf(format.bold));
    mix(seed, hashOf(format.size));
    mix(seed, hashOf(format.fontName));
    mix(seed, hashOf(format.fillColor));
    mix(seed, hashOf(format.hAlign));
    mix(seed, hashOf(format.vAlign));
    for (int border : format.borders)
        mix(seed, std::hash<int>()(border));
    mix(seed, hashOf(format.numberFormat));
    return seed;
}

CellFormats::CellFormats() {
    // Must come first, so that the empty format gets index 0, which is Default.
    intern(CellFormat{});
}

FormatId CellFormats::intern(const CellFormat& format) {
    // The candidate index is used only if the format is new; otherwise the stored one is returned.
    auto [entry, added] = index_.try_emplace(format, FormatId(byId_.size()));
    if (added) byId_.push_back(&entry->first);
    return entry->second;
}

}  // namespace sheet
