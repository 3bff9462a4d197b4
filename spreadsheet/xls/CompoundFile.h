#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace xls {

// Writes `stream` as the "Workbook" stream of a compound file (the container of .xls files)
// into `file`, an open file named `name`. The file stays open. Raises std::runtime_error
// with the reason when the container cannot be written.
void WriteCompoundFile(std::FILE* file, const std::string& name, const std::string& stream);

// The "Workbook" stream (or the "Book" stream of older files) of the compound file at `path`;
// nothing when the file is no compound file or holds neither stream.
std::optional<std::string> ReadWorkbookStream(const std::string& path);

}  // namespace xls
