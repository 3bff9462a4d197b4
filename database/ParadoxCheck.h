#pragma once

#include <cstdint>
#include <istream>

// Checks a file against the layout of a Paradox data table: a header of known field types
// with their sizes adding up to the record size, a table name and field names that end inside
// it, no encryption; data blocks that fit into the file, chained from the first without a
// loop, holding as many records as the header counts. pxlib trusts all of these; checking
// them first keeps a damaged or foreign file from leading it astray (out of its buffers, or
// round a loop of blocks for ever). Returns what is wrong ("is not a Paradox table", "is
// encrypted", "is damaged"), or nullptr.
const char* ParadoxTableProblem(std::istream& file, std::uintmax_t fileSize);
