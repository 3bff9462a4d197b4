#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/RegularFile.h"

namespace xls {

// Writes `stream` as the "Workbook" stream of a compound file (the container of .xls files)
// into `file`, an open file named `name`. The file stays open. Raises std::runtime_error
// with the reason when the container cannot be written.
void WriteCompoundFile(std::FILE* file, const std::string& name, const std::string& stream);

// Whether the file starts with the signature of a compound file.
bool IsCompoundFile(const RegularFile& file);

// The "Workbook" stream (or the "Book" stream of older files), named in any letter case, of the
// compound file `file`, opened from `path`, which this takes over; nothing when the file is no
// compound file or holds neither stream.
std::optional<std::string> ReadWorkbookStream(RegularFile& file, const std::string& path);

}  // namespace xls
