#pragma once

#include <sys/types.h>

#include <string_view>

namespace files {

// The most directory entries and the deepest tree of entries that a compound file may have
// to be read: an .xls file has a handful, one with macros some dozens.
constexpr unsigned MaxCompoundEntries = 4096;
constexpr unsigned MaxCompoundDepth = 256;

// Whether the compound file (the container of .xls files) open as `fd`, of `size` bytes, is
// sound enough to give to a reader that trusts its structure: a header of version 3 or 4, a
// sector allocation table within the file, the directory and every stream a chain of sectors
// that ends within the file and is as long as it should be, at most MaxCompoundEntries
// directory entries in one tree no deeper than MaxCompoundDepth with no entry reached twice.
// Reads with pread only; the time it takes grows with the file's size.
bool IsSoundCompoundFile(int fd, off_t size);
// The same for a compound file read into memory.
bool IsSoundCompoundFile(std::string_view bytes);

}  // namespace files
