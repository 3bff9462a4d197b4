#pragma once

#include <algorithm>
#include <cstddef>

#include "spreadsheet/model/Workbook.h"

namespace sheetfiles {

// The most memory one open of a file may take: what its reader holds of the file and the
// workbook it fills, together. The program's own memory comes on top.
inline constexpr std::size_t MaxReadMemory = std::size_t(340) << 20;

// Limits the workbook's memory while a reader fills it, to what MaxReadMemory leaves beside
// the `held` bytes the reader holds of the file; the limit is lifted when the reading ends,
// so that the workbook read is edited as any other. Past it the reading raises std::bad_alloc,
// reported as memory run out, and the workbook is dropped.
class ReadMemoryLimit {
public:
    ReadMemoryLimit(sheet::Workbook& book, std::size_t held) : book_(book) {
        book_.limitMemory(MaxReadMemory - std::min(held, MaxReadMemory));
    }
    ~ReadMemoryLimit() { book_.limitMemory(std::nullopt); }
    ReadMemoryLimit(const ReadMemoryLimit&) = delete;
    ReadMemoryLimit& operator=(const ReadMemoryLimit&) = delete;

private:
    sheet::Workbook& book_;
};

}  // namespace sheetfiles
