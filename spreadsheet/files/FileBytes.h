#pragma once

#include <cstddef>
#include <string>

namespace sheetfiles {

// The most any workbook file gives when it is read: its own bytes, or what its zip package
// unpacks to (all members together).
inline constexpr std::size_t MaxWorkbookBytes = std::size_t(256) << 20;

// The bytes of the workbook file at `path` (UTF-8). Only a regular file is read, opened so
// that a FIFO or a device never blocks; a missing file, anything else or a file larger than
// MaxWorkbookBytes raises the component's error naming the file.
std::string ReadWorkbookFile(const std::string& path);

}  // namespace sheetfiles
