#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace sheet {

// The index of a format in its workbook's table; 0 is the empty format (every member unset).
using FormatId = std::uint32_t;

// The distinct cell formats of a workbook, each kept once and shared by every cell that
// shows it. A format, once added, keeps its index and its address for the workbook's life.
class CellFormats {
public:
    static constexpr FormatId Default = 0;

    CellFormats();
    CellFormats(const CellFormats&) = delete;
    CellFormats& operator=(const CellFormats&) = delete;

    // The index of `format`, adding it on first use.
    FormatId intern(const CellFormat& format);
    const CellFormat& operator[](FormatId id) const { return *byId_[id]; }
    std::size_t size() const { return byId_.size(); }

private:
    struct Hash {
        std::size_t operator()(const CellFormat& format) const;
    };

    // Nodes of the map stay where they are when it grows, so byId_ may point into them.
    std::unordered_map<CellFormat, FormatId, Hash> index_;
    std::vector<const CellFormat*> byId_;
};

}  // namespace sheet
