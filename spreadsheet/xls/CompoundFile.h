#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/RegularFile.h"
#include "spreadsheet/files/CompoundFileReader.h"

namespace xls {

// Writes `stream` as the "Workbook" stream of a compound file (the container of .xls files)
// into `file`, an open file named `name`. The file stays open. Raises std::runtime_error
// with the reason when the container cannot be written.
void WriteCompoundFile(std::FILE* file, const std::string& name, const std::string& stream);

// Whether the file starts with the signature of a compound file.
bool IsCompoundFile(const RegularFile& file);

// The "Workbook" stream (or the "Book" stream of older files), named in any letter case, of the
// compound file `file`, as far as its chain of sectors gives it; nothing when the file is no
// compound file that can be read or holds neither stream.
std::optional<files::CompoundStream> ReadWorkbookStream(const RegularFile& file);

}  // namespace xls
