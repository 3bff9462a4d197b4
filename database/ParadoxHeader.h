#pragma once

#include <cstdint>
#include <string_view>

// Checks the first bytes of a file (at least its whole header, which is at most 64 KiB)
// against the header of a Paradox data table whose layout fits the file: known field types
// with their sizes adding up to the record size, a table name and field names that end inside
// the header, data blocks and records that fit into the file, no encryption. pxlib trusts
// these values; checking them first keeps a damaged or foreign file from leading it astray.
// Returns what is wrong ("is not a Paradox table", "is encrypted"), or nullptr.
const char* ParadoxHeaderProblem(std::string_view bytes, std::uintmax_t fileSize);
